#include "core/request/device_info.h"

namespace {
const NoShellDevice noShell;
const DeviceInfo* installed = nullptr;
}  // namespace

const DeviceInfo& DeviceInfo::current() {
  return installed ? *installed : noShell;
}

void DeviceInfo::install(const DeviceInfo* device) {
  installed = device;
}
