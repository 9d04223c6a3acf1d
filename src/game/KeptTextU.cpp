/*
 * Reads and writes the line format shared by the kept files. The reader splits the whole text into
 * lines at once, checks the heading, then hands out one line per call through a cursor that only
 * moves forward. Whatever doesn't match exactly raises EKeptText. The writer appends to one
 * string, and its text is complete only once End has added the last line.
 */
#include "KeptTextU.h"

#include <charconv>

namespace {
// Always gives at least one part, so callers may take [0] even of an empty line. Two spaces in a
// row give an empty part, which then upsets the count or fails as a number.
std::vector<std::string> Split(const std::string& Line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t space; (space = Line.find(' ', start)) != std::string::npos; start = space + 1)
    parts.push_back(Line.substr(start, space - start));
  parts.push_back(Line.substr(start));
  return parts;
}
}  // namespace

// ---- TKeptTextReader ----

TKeptTextReader::TKeptTextReader(const std::string& Text, const std::string& Kind, int Version) {
  if (Text.empty() || Text.back() != '\n') throw EKeptText();
  std::size_t start = 0;
  for (std::size_t end; (end = Text.find('\n', start)) != std::string::npos; start = end + 1)
    FLines.push_back(Text.substr(start, end - start));
  // Line also proves that the heading has three parts, which makes index 2 below valid, and leaves
  // the cursor on the first record.
  if (Line("Nelvo", 2)[0] != Kind) throw EKeptText();
  // The version is read alone first, so that a newer file is refused by its heading.
  FVersion = int(ToNumber(Split(FLines[0])[2], 1, Version));
}

// Looks without moving the cursor, for records that may be absent.
bool TKeptTextReader::NextIs(const std::string& Key) const {
  return FNext < FLines.size() && Split(FLines[FNext])[0] == Key;
}

std::vector<std::string> TKeptTextReader::Line(const std::string& Key, std::size_t Count) {
  if (FNext >= FLines.size()) throw EKeptText();
  std::vector<std::string> parts = Split(FLines[FNext++]);
  if (parts[0] != Key || parts.size() != Count + 1) throw EKeptText();
  parts.erase(parts.begin());
  return parts;
}

long long TKeptTextReader::Number(const std::string& Key, long long Min, long long Max) {
  return ToNumber(Line(Key, 1)[0], Min, Max);
}

void TKeptTextReader::End() {
  Line("end", 0);
  if (FNext != FLines.size()) throw EKeptText();
}

long long TKeptTextReader::ToNumber(const std::string& Value, long long Min, long long Max) {
  long long n = 0;
  const char* first = Value.data();
  const char* last = first + Value.size();
  // Digits only: no sign, no spaces, no leading zeros that would make two texts of one number.
  if (Value.empty() || (Value.size() > 1 && Value[0] == '0') || Value[0] < '0' || Value[0] > '9')
    throw EKeptText();
  // from_chars reports overflow as an error and stops at the first non-digit, so "12x" fails
  // because end is short of last.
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

std::string TKeptTextWriter::End() {
  Line("end", {});
  return FText;
}
