// The names a deal goes by. Deal N: the cards in their sheet order, shuffled once by the deck's
// shuffle with the generator's state set to N, the same on every machine. And any deal at all, a
// shuffle of 新しいゲーム included, by its code: 40 letters and digits that hold the 52 faces in
// their dealt order (the columns follow from the deal) and end in a check character, so that a
// code typed with a character wrong is refused rather than dealt.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The face (as FaceNumber counts them) of each card 0..51.
using TDealFaces = std::array<int, 52>;

// Deal N. The generator's state is left where the shuffle leaves it, as a shuffle of 新しいゲーム
// leaves it.
TDealFaces NumberedDealFaces(std::uint32_t N);
// Whether Faces is deal N; the generator's state is as it was.
bool IsNumberedDeal(std::uint32_t N, const TDealFaces& Faces);

// The code's letters and digits: all but I, O and l, which are too like 1, 0 and 1.
constexpr std::size_t DealCodeBase = 59;
constexpr std::size_t DealCodeLength = 40;
std::string DealCode(const TDealFaces& Faces);
// The faces a code holds; none unless Text is a code as DealCode writes it, check included.
std::optional<TDealFaces> ReadDealCode(const std::string& Text);
