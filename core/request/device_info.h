#pragma once

#include <string>

// The device values the request builders send: what the phone's shell reports (device id,
// push-service id, package name, device name, product mode) and the visible size of the view.
// One source serves the process; until another is installed the builders read ShellDevice,
// which asks the Java shell (and gets the empty values when there is none). Main thread only.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;

  virtual std::string getDeviceId() const = 0;
  virtual std::string getGcmid() const = 0;
  virtual std::string getPackage() const = 0;
  virtual std::string getDeviceName() const = 0;
  // True in the Vexmora build, false in the Tolk build.
  virtual bool isVexmora() const = 0;
  // The visible size of the view in points.
  virtual float visibleWidth() const = 0;
  virtual float visibleHeight() const = 0;

  // The installed source, or the shell's.
  static const DeviceInfo& current();
  // Not owned; null goes back to the shell's source.
  static void install(const DeviceInfo* device);
};

// The values the Java shell reports through NativeUtil; without a shell every text is "" and
// the product mode reads false (the Tolk build). The view's size is the director's visible size.
class ShellDevice : public DeviceInfo {
 public:
  std::string getDeviceId() const override;
  std::string getGcmid() const override;
  std::string getPackage() const override;
  std::string getDeviceName() const override;
  bool isVexmora() const override;
  float visibleWidth() const override;
  float visibleHeight() const override;
};
