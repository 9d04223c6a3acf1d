// The text of the files the game keeps between runs: a first line naming what the file holds and
// the version of its format, then one line per record, a key and its values separated by single
// spaces, and a last line "end". Every line ends in a newline, so a file cut short at any byte
// is told apart from a whole one.
#pragma once

#include "SysUtils.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Games are numbered in the order they are dealt, from 1, in the kept game and the statistics
// alike; a number no run of the program can reach.
constexpr long long MaxSerial = 1000000000000000000LL;

// The text is not one this program can use.
class EKeptText : public Exception {
public:
  EKeptText() : Exception("Unreadable kept text") {}
};

// Reads the text line by line where it lies, without a copy of each line: a kept game may hold a
// million of them.
class TKeptTextReader {
public:
  // Raises EKeptText unless the text starts with the heading "Nelvo <Kind> <version>" of a
  // version this program reads, 1 to Version. The text must outlive the reader.
  TKeptTextReader(std::string_view Text, const std::string& Kind, int Version);
  // The version of the text read.
  int Version() const { return FVersion; }

  // Whether the next line's key is Key.
  bool NextIs(std::string_view Key) const;
  // Whether every line has been read.
  bool AtEnd() const { return FNext == FText.size(); }
  // The values of the next line, which must have the key and that many values.
  std::vector<std::string> Line(std::string_view Key, std::size_t Count);
  // The one value of the next line, a whole number from Min to Max.
  long long Number(std::string_view Key, long long Min, long long Max);
  // The next line's N values, each a whole number from Min to Max.
  template <std::size_t N>
  std::array<int, N> Numbers(std::string_view Key, const std::array<int, N>& Min, const std::array<int, N>& Max) {
    std::array<std::string_view, N> values;
    TakeLine(Key, values.data(), N);
    std::array<int, N> numbers;
    for (std::size_t i = 0; i < N; ++i) numbers[i] = int(ToNumber(values[i], Min[i], Max[i]));
    return numbers;
  }
  // The line "end".
  void EndLine() { TakeLine("end", nullptr, 0); }
  // The last line; nothing may follow it.
  void End();

  // A whole number from Min to Max written in decimal digits.
  static long long ToNumber(std::string_view Value, long long Min, long long Max);

private:
  // The next line, which must have the key and Count values, its values put in Values.
  void TakeLine(std::string_view Key, std::string_view* Values, std::size_t Count);
  std::string_view NextLine() const;

  std::string_view FText;
  std::size_t FNext = 0;
  int FVersion = 0;
};

// Builds kept text line by line.
class TKeptTextWriter {
public:
  TKeptTextWriter(const std::string& Kind, int Version);
  TKeptTextWriter& Line(const std::string& Key, const std::vector<std::string>& Values);
  TKeptTextWriter& Number(const std::string& Key, long long Value);
  std::string End();

private:
  std::string FText;
};
