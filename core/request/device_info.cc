/*
 * Supplies the device values through one replaceable source: current() returns the installed
 * object, or shellDevice while none is installed. ShellDevice keeps no values and asks NativeUtil
 * or the director on each call.
 */
#include "core/request/device_info.h"

#include "core/native/native_util.h"
#include "engine/base/director.h"

namespace {
const ShellDevice shellDevice;
// Borrowed, so an installed object must outlive its use here or be replaced first.
const DeviceInfo* installed = nullptr;
}  // namespace

const DeviceInfo& DeviceInfo::current() {
  return installed ? *installed : shellDevice;
}

void DeviceInfo::install(const DeviceInfo* device) {
  installed = device;
}

std::string ShellDevice::getDeviceId() const {
  return NativeUtil::getDeviceId();
}
std::string ShellDevice::getGcmid() const {
  return NativeUtil::getGcmid();
}
std::string ShellDevice::getPackage() const {
  return NativeUtil::getPackage();
}
std::string ShellDevice::getDeviceName() const {
  return NativeUtil::getDeviceName();
}
bool ShellDevice::isVexmora() const {
  return NativeUtil::Vexmora();
}
float ShellDevice::visibleWidth() const {
  return engine::Director::getInstance().getVisibleSize().width;
}
float ShellDevice::visibleHeight() const {
  return engine::Director::getInstance().getVisibleSize().height;
}
