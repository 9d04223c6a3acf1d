// The text of the files the game keeps between runs: a first line naming what the file holds and
// the version of its format, then one line per record, a key and its values separated by single
// spaces, and a last line "end". Every line ends in a newline, so a file cut short at any byte
// is told apart from a whole one.
#pragma once

#include "SysUtils.h"

#include <cstddef>
#include <string>
#include <vector>

// Games are numbered in the order they are dealt, from 1, in the kept game and the statistics
// alike; a number no run of the program can reach.
constexpr long long MaxSerial = 1000000000000000000LL;

// The text is not one this program can use.
class EKeptText : public Exception {
public:
  EKeptText() : Exception("Unreadable kept text") {}
};

class TKeptTextReader {
public:
  // Raises EKeptText unless the text starts with the heading "Nelvo <Kind> <version>" of a
  // version this program reads, 1 to Version.
  TKeptTextReader(const std::string& Text, const std::string& Kind, int Version);
  // The version of the text read.
  int Version() const { return FVersion; }

  // Whether the next line's key is Key.
  bool NextIs(const std::string& Key) const;
  // The values of the next line, which must have the key and that many values.
  std::vector<std::string> Line(const std::string& Key, std::size_t Count);
  // The one value of the next line, a whole number from Min to Max.
  long long Number(const std::string& Key, long long Min, long long Max);
  // The last line; nothing may follow it.
  void End();

  // A whole number from Min to Max written in decimal digits.
  static long long ToNumber(const std::string& Value, long long Min, long long Max);

private:
  std::vector<std::string> FLines;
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
