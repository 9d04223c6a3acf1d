// The deck: 52 card controls in sheet order, exchanging faces, and the shuffle.
#include "GameBuilder.h"
#include "GameFixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <set>

using namespace GameBuilder;

namespace {

// Tests a deck of its own, made anew for each test on the main window, by comparing what moves
// with what must stay. A card control keeps its index, tag and place, while faces travel between
// controls through SwapFaces and Shuffle. Pictures are checked along with Suit and Rank, because a
// face can change in the fields without being repainted.
class DeckTest : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    Deck = std::make_unique<TTrump>();
    Deck->CreateCards(FormNelvo);
  }

  TFace Face(int K) const { return {Deck->Cards[K]->Suit, Deck->Cards[K]->Rank}; }
  std::vector<TFace> Faces() const {
    std::vector<TFace> faces;
    for (int k = 0; k <= 51; ++k) faces.push_back(Face(k));
    return faces;
  }
  // Every card's picture shows the face it carries.
  void ExpectPicturesMatchFaces() {
    for (int k = 0; k <= 51; ++k) EXPECT_TRUE(ShowsFace(Deck->Cards[k], Face(k))) << "card " << k;
  }

  // Not freed by the main window, which owns only the cards.
  std::unique_ptr<TTrump> Deck;
};

TEST_F(DeckTest, CreateCardsLaysOutTheSheetOrderInACascade) {
  const struct {
    int K;
    TFace Face;
  } cases[] = {{0, {Clubs, 1}}, {12, {Clubs, 13}}, {13, {Diamonds, 1}}, {51, {Spades, 13}}};
  // Card k carries suit k / 13 and rank k % 13 + 1, so 13 is the ace of diamonds and 51 the king
  // of spades.
  for (const auto& c : cases) {
    EXPECT_EQ(Face(c.K), c.Face) << "card " << c.K;
    EXPECT_TRUE(ShowsFace(Deck->Cards[c.K], c.Face)) << "card " << c.K;
  }
  std::set<TCard*> distinct;
  for (int k = 0; k <= 51; ++k) {
    TCard* card = Deck->Cards[k];
    distinct.insert(card);
    EXPECT_EQ(card->Tag(), k);
    EXPECT_EQ(card->Left(), 12 * k) << "card " << k;
    EXPECT_EQ(card->Top(), 8 * k) << "card " << k;
    EXPECT_EQ(card->Owner(), FormNelvo);
    EXPECT_EQ(card->Parent(), FormNelvo);
    EXPECT_TRUE(card->Visible());
  }
  EXPECT_EQ(distinct.size(), 52u);
  ExpectPicturesMatchFaces();
}

TEST_F(DeckTest, SecondCreateCardsResetsTheSameControls) {
  // Counted after SetUp has already created the cards, so an equal count later proves that the
  // second call added no controls.
  const size_t components = FormNelvo->Components().size();
  std::vector<TCard*> before;
  for (int k = 0; k <= 51; ++k) before.push_back(Deck->Cards[k]);
  // Spoils faces, bounds and tags first, so that the second call has something to reset.
  Deck->Shuffle();
  for (int k = 0; k <= 51; ++k) {
    Deck->Cards[k]->SetBounds(300, 200, 72, 96);
    Deck->Cards[k]->SetTag(99);
  }

  Deck->CreateCards(FormNelvo);

  EXPECT_EQ(FormNelvo->Components().size(), components);
  for (int k = 0; k <= 51; ++k) {
    EXPECT_EQ(Deck->Cards[k], before[k]);
    EXPECT_EQ(Face(k), (TFace{k / 13, k % 13 + 1})) << "card " << k;
    EXPECT_EQ(Deck->Cards[k]->Tag(), k);
    EXPECT_EQ(Deck->Cards[k]->Left(), 12 * k);
    EXPECT_EQ(Deck->Cards[k]->Top(), 8 * k);
  }
  ExpectPicturesMatchFaces();
}

TEST_F(DeckTest, SwapFacesRepaintsBothCards) {
  Deck->SwapFaces(0, 51);
  EXPECT_EQ(Face(0), (TFace{Spades, 13}));
  EXPECT_EQ(Face(51), (TFace{Clubs, 1}));
  EXPECT_TRUE(ShowsFace(Deck->Cards[0], {Spades, 13}));
  EXPECT_TRUE(ShowsFace(Deck->Cards[51], {Clubs, 1}));

  // With i = j the face stays and the card is repainted all the same.
  Deck->Cards[5]->Suit = Hearts;
  Deck->Cards[5]->Rank = 9;
  // The fields were set by hand, so the picture is still the 6 of clubs. Returning early for equal
  // indexes would leave it so.
  Deck->SwapFaces(5, 5);
  EXPECT_EQ(Face(5), (TFace{Hearts, 9}));
  EXPECT_TRUE(ShowsFace(Deck->Cards[5], {Hearts, 9}));
}

TEST_F(DeckTest, ShufflePermutesOnlyTheFaces) {
  // Hides cards 0, 3, 6 and so on to 51, to show that visibility stays with the control and does
  // not follow the face.
  for (int k = 0; k <= 51; k += 3) Deck->Cards[k]->Hide();
  Deck->Shuffle();
  std::set<std::pair<int, int>> faces;
  for (const TFace& f : Faces()) faces.insert({f.Suit, f.Rank});
  EXPECT_EQ(faces.size(), 52u);
  int moved = 0;
  for (int k = 0; k <= 51; ++k) {
    const TCard* card = Deck->Cards[k];
    EXPECT_EQ(card->Tag(), k);
    EXPECT_EQ(card->Left(), 12 * k);
    EXPECT_EQ(card->Top(), 8 * k);
    EXPECT_EQ(card->Visible(), k % 3 != 0) << "card " << k;
    moved += Face(k) != TFace{k / 13, k % 13 + 1};
  }
  // A fair shuffle leaves about one card in its place on average, so 40 allows for chance with
  // plenty to spare.
  EXPECT_GT(moved, 40);
  ExpectPicturesMatchFaces();
}

TEST_F(DeckTest, ShuffleWithRiggedGenerators) {
  const std::vector<TFace> sheet = Faces();
  std::vector<TFace> rotated(sheet.begin() + 1, sheet.end());
  rotated.push_back(sheet.front());
  // The results are those of exchanging the drawn card with the last one in range. The largest
  // value exchanges each card with itself. With 0, three cards a b c become c b a, then b c a: the
  // first goes to the end and the others move up by one.
  const struct {
    const char* Name;
    std::function<int(int)> Generator;
    std::vector<TFace> Expected;
  } cases[] = {{"always the largest value", [](int Range) { return Range - 1; }, sheet},
               {"always 0", [](int) { return 0; }, rotated}};
  for (const auto& c : cases) {
    // Back to sheet order, since the case before may have left the deck rotated.
    Deck->CreateCards(FormNelvo);
    SetRandomFunc(c.Generator);
    Deck->Shuffle();
    EXPECT_EQ(Faces(), c.Expected) << c.Name;
    ExpectPicturesMatchFaces();
  }
}

TEST_F(DeckTest, ShuffleDrawsBoundsFrom52DownTo2) {
  std::vector<int> bounds;
  SetRandomFunc([&](int Range) {
    bounds.push_back(Range);
    return 0;
  });
  Deck->Shuffle();
  std::vector<int> expected(51);
  // Filled from the back: the last element gets 2 and the first 52. A range of 1 leaves no choice
  // and is not drawn.
  std::iota(expected.rbegin(), expected.rend(), 2);
  EXPECT_EQ(bounds, expected);
}

TEST_F(DeckTest, HideAllAndSetMouseEventsReachEveryCard) {
  int downs = 0, ups = 0, moves = 0;
  Deck->SetMouseEvents([&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; },
                       [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; },
                       [&](TObject*, TShiftState, int, int) { ++moves; });
  Deck->HideAll();
  for (int k = 0; k <= 51; ++k) {
    TCard* card = Deck->Cards[k];
    EXPECT_FALSE(card->Visible()) << "card " << k;
    // Called directly, so hidden cards answer too; a total of 52 shows that no card was missed.
    card->OnMouseDown(card, TMouseButton::mbLeft, 0, 0, 0);
    card->OnMouseUp(card, TMouseButton::mbLeft, 0, 0, 0);
    card->OnMouseMove(card, 0, 0, 0);
  }
  EXPECT_EQ(downs, 52);
  EXPECT_EQ(ups, 52);
  EXPECT_EQ(moves, 52);
}

}  // namespace
