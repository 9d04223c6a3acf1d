/*
 * Parses and builds text as a run of keyed records. The reader keeps one offset that only moves
 * forward: TakeLine consumes a record and checks its key and value count, and the calls above it
 * turn the values into strings or ranged numbers. Records must therefore be asked for in the order
 * they were written, with NextIs to look ahead without consuming. The writer appends to one
 * string, beginning with the heading that the reader's constructor demands.
 */
#include "KeptTextU.h"

#include <charconv>

// ---- TKeptTextReader ----

TKeptTextReader::TKeptTextReader(std::string_view Text, const std::string& Kind, int Version) : FText(Text) {
  // Without a final newline, TakeLine would step one past the end of the text, and AtEnd, which
  // tests for equality, would stay false.
  if (Text.empty() || Text.back() != '\n') throw EKeptText();
  const std::vector<std::string> heading = Line("Nelvo", 2);
  if (heading[0] != Kind) throw EKeptText();
  // The version is read alone first, so that a newer file is refused by its heading.
  FVersion = int(ToNumber(heading[1], 1, Version));
}

std::string_view TKeptTextReader::NextLine() const {
  // The text ends in a newline: every line has its own.
  return FText.substr(FNext, FText.find('\n', FNext) - FNext);
}

bool TKeptTextReader::NextIs(std::string_view Key) const {
  if (AtEnd()) return false;
  const std::string_view line = NextLine();
  return line.substr(0, line.find(' ')) == Key;
}

// The values are views into the text, not copies. With Count 2, "key 3 5" gives "3" and "5"; "key
// 3" runs out of spaces inside the loop and "key 3 5 7" has one left after it, so both raise.
void TKeptTextReader::TakeLine(std::string_view Key, std::string_view* Values, std::size_t Count) {
  if (AtEnd()) throw EKeptText();
  std::string_view line = NextLine();
  FNext += line.size() + 1;
  std::size_t space = line.find(' ');
  if (line.substr(0, space) != Key) throw EKeptText();
  for (std::size_t i = 0; i < Count; ++i) {
    if (space == std::string_view::npos) throw EKeptText();
    line.remove_prefix(space + 1);
    space = line.find(' ');
    Values[i] = line.substr(0, space);
  }
  if (space != std::string_view::npos) throw EKeptText();
}

std::vector<std::string> TKeptTextReader::Line(std::string_view Key, std::size_t Count) {
  std::vector<std::string_view> values(Count);
  TakeLine(Key, values.data(), Count);
  return {values.begin(), values.end()};
}

long long TKeptTextReader::Number(std::string_view Key, long long Min, long long Max) {
  std::string_view value;
  TakeLine(Key, &value, 1);
  return ToNumber(value, Min, Max);
}

void TKeptTextReader::End() {
  EndLine();
  if (!AtEnd()) throw EKeptText();
}

long long TKeptTextReader::ToNumber(std::string_view Value, long long Min, long long Max) {
  long long n = 0;
  const char* first = Value.data();
  const char* last = first + Value.size();
  // Digits only: no sign, no spaces, no leading zeros that would make two texts of one number.
  if (Value.empty() || (Value.size() > 1 && Value[0] == '0') || Value[0] < '0' || Value[0] > '9')
    throw EKeptText();
  // A number too large for long long comes back as an error, and "12x" stops before the end, so
  // both are refused.
  const auto [end, error] = std::from_chars(first, last, n);
  if (error != std::errc() || end != last || n < Min || n > Max) throw EKeptText();
  return n;
}

// ---- TKeptTextWriter ----

TKeptTextWriter::TKeptTextWriter(const std::string& Kind, int Version) {
  Line("Nelvo", {Kind, std::to_string(Version)});
}

TKeptTextWriter& TKeptTextWriter::Line(const std::string& Key, const std::vector<std::string>& Values) {
  FText += Key;
  for (const std::string& value : Values) FText += ' ' + value;
  FText += '\n';
  return *this;
}

TKeptTextWriter& TKeptTextWriter::Number(const std::string& Key, long long Value) {
  return Line(Key, {std::to_string(Value)});
}

// Call it once: a second call would add another "end", which the reader's End refuses.
std::string TKeptTextWriter::End() {
  Line("end", {});
  return FText;
}
