#include "X11FrameRequest.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
// How long a manager that offers to tell its frame may take to answer. Openbox answers in a few
// milliseconds, and in tens of them on a machine with far more work than cores; a manager that
// takes longer places the window itself.
constexpr std::chrono::milliseconds AnswerWait{200};

struct FreeReply {
  void operator()(void* Reply) const { std::free(Reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

struct Disconnect {
  void operator()(xcb_connection_t* C) const { xcb_disconnect(C); }
};

// The atoms of the given names, asked for together.
template <size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t* C, const std::array<std::string, N>& Names) {
  std::array<xcb_intern_atom_cookie_t, N> asked;
  for (size_t i = 0; i < N; ++i) asked[i] = xcb_intern_atom(C, false, uint16_t(Names[i].size()), Names[i].data());
  std::array<xcb_atom_t, N> atoms;
  for (size_t i = 0; i < N; ++i) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(C, asked[i], nullptr));
    atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  }
  return atoms;
}

bool ListsAtom(const xcb_get_property_reply_t* List, xcb_atom_t Atom) {
  if (!List || List->type != XCB_ATOM_ATOM || List->format != 32) return false;
  const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(List));
  const auto* last = first + xcb_get_property_value_length(List) / sizeof(xcb_atom_t);
  return std::find(first, last, Atom) != last;
}

// Everything the program has asked of the window on its own connection (the window itself, its
// class, title and decoration) reaches the server before the manager hears of the window.
void FinishProgramRequests() {
  xcb_connection_t* program = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  Reply<xcb_get_input_focus_reply_t>(xcb_get_input_focus_reply(program, xcb_get_input_focus(program), nullptr));
}

// Waits for the server's notice that the window's property changed, until the time is up.
bool AwaitPropertyNotice(xcb_connection_t* C, xcb_window_t Window, xcb_atom_t Property) {
  const auto deadline = std::chrono::steady_clock::now() + AnswerWait;
  pollfd socket{xcb_get_file_descriptor(C), POLLIN, 0};
  while (true) {
    while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(C)}) {
      const auto* notice = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
      if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY && notice->window == Window &&
          notice->atom == Property)
        return true;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || xcb_connection_has_error(C) || poll(&socket, 1, int(left.count())) <= 0)
      return false;
  }
}

void AskFrameExtents(xcb_connection_t* C, xcb_window_t Root, xcb_window_t Window, xcb_atom_t Request) {
  xcb_client_message_event_t ask{};
  ask.response_type = XCB_CLIENT_MESSAGE;
  ask.format = 32;
  ask.window = Window;
  ask.type = Request;
  xcb_send_event(C, false, Root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&ask));
  xcb_flush(C);
}

// _NET_FRAME_EXTENTS as margins: it lists left, right, top and bottom.
std::optional<QMargins> FrameExtents(xcb_connection_t* C, xcb_window_t Window, xcb_atom_t Extents) {
  const Reply<xcb_get_property_reply_t> frame(
      xcb_get_property_reply(C, xcb_get_property(C, false, Window, Extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  if (!frame || frame->format != 32 || xcb_get_property_value_length(frame.get()) != 4 * sizeof(uint32_t))
    return std::nullopt;
  const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(frame.get()));
  return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}
}  // namespace

std::optional<QMargins> FrameToCome(unsigned long Window) {
  // A connection of its own, to wait for the manager's answer without taking the program's events.
  int screenNo = 0;
  const std::unique_ptr<xcb_connection_t, Disconnect> owned(xcb_connect(nullptr, &screenNo));
  xcb_connection_t* c = owned.get();
  if (xcb_connection_has_error(c)) return std::nullopt;
  xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNo && screen.rem; ++i) xcb_screen_next(&screen);
  if (!screen.rem) return std::nullopt;
  const xcb_window_t root = screen.data->root;

  const auto [supported, request, extents, manager] = Atoms<4>(
      c, {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", "WM_S" + std::to_string(screenNo)});
  // A window manager owns the screen's manager selection (ICCCM).
  const auto ownerAsked = xcb_get_selection_owner(c, manager);
  const auto listAsked = xcb_get_property(c, false, root, supported, XCB_ATOM_ATOM, 0, 1024);
  const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(c, ownerAsked, nullptr));
  const Reply<xcb_get_property_reply_t> list(xcb_get_property_reply(c, listAsked, nullptr));
  if (!owner || owner->owner == XCB_WINDOW_NONE) return QMargins();
  if (!ListsAtom(list.get(), request)) return std::nullopt;

  FinishProgramRequests();
  const uint32_t notices = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(c, xcb_window_t(Window), XCB_CW_EVENT_MASK, &notices);
  AskFrameExtents(c, root, xcb_window_t(Window), request);
  if (!AwaitPropertyNotice(c, xcb_window_t(Window), extents)) return std::nullopt;
  return FrameExtents(c, xcb_window_t(Window), extents);
}
