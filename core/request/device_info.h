#pragma once

#include <string>

// The device values the request builders send: what the phone's shell reports (device id,
// push-service id, package name, device name, product mode) and the visible size of the view.
// One source serves the process; until one is installed the builders read NoShellDevice, the
// values of a run without the shell. Main thread only.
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

  // The installed source, or the no-shell one.
  static const DeviceInfo& current();
  // Not owned; null goes back to the no-shell source.
  static void install(const DeviceInfo* device);
};

// No shell: every text is "", the product mode reads false (the Tolk build), and the view has
// the engine's default size of 1280 x 768.
class NoShellDevice : public DeviceInfo {
 public:
  std::string getDeviceId() const override { return ""; }
  std::string getGcmid() const override { return ""; }
  std::string getPackage() const override { return ""; }
  std::string getDeviceName() const override { return ""; }
  bool isVexmora() const override { return false; }
  float visibleWidth() const override { return 1280; }
  float visibleHeight() const override { return 768; }
};
