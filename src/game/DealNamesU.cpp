#include "DealNamesU.h"

#include "System.h"
#include "TrumpU.h"

#include <numeric>
#include <string_view>
#include <utility>

namespace {
constexpr std::string_view Alphabet = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
static_assert(Alphabet.size() == DealCodeBase);
// 59^39 > 52!, so 39 characters hold any order of the faces; the fortieth is the check.
constexpr std::size_t DataLength = DealCodeLength - 1;

// A whole number below 2^256, enough for 52! (about 2^226), kept in 32-bit limbs from the lowest.
class TWide {
public:
  void MultiplyAdd(std::uint32_t Factor, std::uint32_t Add) {
    std::uint64_t carry = Add;
    for (std::uint32_t& limb : FLimbs) {
      carry += std::uint64_t(limb) * Factor;
      limb = std::uint32_t(carry);
      carry >>= 32;
    }
    FOverflow = FOverflow || carry != 0;
  }
  // Divides by Divisor and returns the remainder.
  std::uint32_t Divide(std::uint32_t Divisor) {
    std::uint64_t rest = 0;
    for (std::size_t i = FLimbs.size(); i-- > 0;) {
      rest = (rest << 32) | FLimbs[i];
      FLimbs[i] = std::uint32_t(rest / Divisor);
      rest %= Divisor;
    }
    return std::uint32_t(rest);
  }
  bool IsZero() const {
    for (std::uint32_t limb : FLimbs)
      if (limb != 0) return false;
    return true;
  }
  bool Overflow() const { return FOverflow; }

private:
  std::array<std::uint32_t, 8> FLimbs{};
  bool FOverflow = false;
};

// Weighted by place, modulo the prime base: any one character changed, or two neighbours
// exchanged, changes the check.
char CheckOf(std::string_view Data) {
  std::size_t sum = 0;
  for (std::size_t i = 0; i < Data.size(); ++i) sum += (i + 1) * Alphabet.find(Data[i]);
  return Alphabet[sum % DealCodeBase];
}
}  // namespace

TDealFaces NumberedDealFaces(std::uint32_t N) {
  TDealFaces faces{};
  std::iota(faces.begin(), faces.end(), 0);
  RandSeed = N;
  ShuffleDeck([&faces](int I, int J) { std::swap(faces[I], faces[J]); });
  return faces;
}

bool IsNumberedDeal(std::uint32_t N, const TDealFaces& Faces) {
  const std::uint32_t seed = RandSeed;
  const bool same = NumberedDealFaces(N) == Faces;
  RandSeed = seed;
  return same;
}

// The faces' order as a number: each card's face by its place among the faces not yet dealt
// (below 52 for the first card, 51 for the second, ...), read as the digits of a number whose
// k-th digit counts in base 52 - k.
std::string DealCode(const TDealFaces& Faces) {
  std::array<bool, 52> dealt{};
  TWide order;
  for (std::size_t k = 0; k < 52; ++k) {
    std::uint32_t place = 0;
    for (int f = 0; f < Faces[k]; ++f) place += dealt[std::size_t(f)] ? 0 : 1;
    dealt[std::size_t(Faces[k])] = true;
    order.MultiplyAdd(std::uint32_t(52 - k), place);
  }
  std::string code(DataLength, '0');
  for (std::size_t i = DataLength; i-- > 0;) code[i] = Alphabet[order.Divide(DealCodeBase)];
  return code + CheckOf(code);
}

std::optional<TDealFaces> ReadDealCode(const std::string& Text) {
  if (Text.size() != DealCodeLength) return std::nullopt;
  const std::string_view data = std::string_view(Text).substr(0, DataLength);
  TWide order;
  for (const char c : data) {
    const std::size_t digit = Alphabet.find(c);
    if (digit == std::string_view::npos) return std::nullopt;
    order.MultiplyAdd(DealCodeBase, std::uint32_t(digit));
  }
  if (order.Overflow() || CheckOf(data) != Text.back()) return std::nullopt;
  std::array<std::uint32_t, 52> places{};
  for (std::size_t k = 52; k-- > 0;) places[k] = order.Divide(std::uint32_t(52 - k));
  // What is left is beyond every order of the faces.
  if (!order.IsZero()) return std::nullopt;
  std::array<bool, 52> dealt{};
  TDealFaces faces{};
  for (std::size_t k = 0; k < 52; ++k) {
    int f = 0;
    for (std::uint32_t seen = 0;; ++f)
      if (!dealt[std::size_t(f)] && seen++ == places[k]) break;
    dealt[std::size_t(f)] = true;
    faces[k] = f;
  }
  return faces;
}
