// The tables the player chooses under 見た目 → 場, a look apart from the rules; the first is the
// original.
#pragma once

enum class TTableColours { Teal, Green, Navy, Grey };
constexpr int TableColoursCount = 4;
