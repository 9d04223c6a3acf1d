// Errors as the program reports them: an exception with a message.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& Msg) : std::runtime_error(Msg) {}
  std::string Message() const { return what(); }
};

class ERangeError : public Exception {
public:
  ERangeError() : Exception("Range check error") {}
};

// A file could not be read or written.
class EInOutError : public Exception {
public:
  using Exception::Exception;
};

// Runs an event handler. An error that escapes it is shown in the application's error box; the
// handler is abandoned and the program goes on.
void CallGuarded(const std::function<void()>& Handler);
