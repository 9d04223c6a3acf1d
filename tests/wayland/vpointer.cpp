// A pointer device for the tests on a Wayland compositor, driven through the virtual pointer
// protocol: the compositor takes its events as it takes a real mouse's.
//
//   vpointer WIDTH HEIGHT
//
// WIDTH x HEIGHT is the size of the compositor's output layout. Commands come on standard input,
// one a line; each is answered with "ok" once the compositor has received it:
//   move X Y    the pointer to X, Y of the layout
//   press       the left button down
//   release     the left button up
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {
constexpr uint32_t BtnLeft = 0x110;  // the Linux input event code of the left button
constexpr uint32_t Released = 0, Pressed = 1;

zwlr_virtual_pointer_manager_v1* Manager = nullptr;

void Global(void*, wl_registry* Registry, uint32_t Name, const char* Interface, uint32_t) {
  if (std::strcmp(Interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
    Manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(Registry, Name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void GlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener RegistryListener = {Global, GlobalRemove};

uint32_t Now() {
  using namespace std::chrono;
  return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  const uint32_t width = uint32_t(std::stoul(argv[1])), height = uint32_t(std::stoul(argv[2]));
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "vpointer: cannot connect to the Wayland display\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &RegistryListener, nullptr);
  wl_display_roundtrip(display);
  if (!Manager) {
    std::fprintf(stderr, "vpointer: the compositor offers no %s\n", zwlr_virtual_pointer_manager_v1_interface.name);
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(Manager, nullptr);

  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "move") {
      uint32_t x = 0, y = 0;
      if (!(words >> x >> y)) {
        std::fprintf(stderr, "vpointer: move needs X and Y: %s\n", line.c_str());
        return 2;
      }
      zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), x, y, width, height);
    } else if (command == "press" || command == "release") {
      zwlr_virtual_pointer_v1_button(pointer, Now(), BtnLeft, command == "press" ? Pressed : Released);
    } else {
      std::fprintf(stderr, "vpointer: unknown command: %s\n", line.c_str());
      return 2;
    }
    zwlr_virtual_pointer_v1_frame(pointer);
    if (wl_display_roundtrip(display) < 0) {
      std::fprintf(stderr, "vpointer: the connection to the compositor broke\n");
      return 1;
    }
    std::cout << "ok" << std::endl;
  }
  zwlr_virtual_pointer_v1_destroy(pointer);
  zwlr_virtual_pointer_manager_v1_destroy(Manager);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return 0;
}
