// The card control: its face from the card sheet and its highlight.
#include "GameBuilder.h"
#include "GameFixture.h"

using namespace GameBuilder;

namespace {

// Checks single cards by setting a suit and rank, painting, and comparing the picture with the
// card sheet. NewCard gives each card to the main window as owner, so the tests don't delete it.
// Suit and Rank must be set before PaintFace, which draws from them.
class CardTest : public GameFixture {
protected:
  // A card of its own on the main window, showing the face.
  TCard* NewCard(TFace Face) {
    TCard* card = new TCard(FormNelvo);
    card->Suit = Face.Suit;
    card->Rank = Face.Rank;
    card->PaintFace();
    return card;
  }
};

TEST_F(CardTest, IsAVisible72By96ChildOfItsOwner) {
  TCard* card = NewCard({Hearts, 7});
  EXPECT_EQ(card->Owner(), FormNelvo);
  EXPECT_EQ(card->Parent(), FormNelvo);
  EXPECT_EQ(card->Width(), 72);
  EXPECT_EQ(card->Height(), 96);
  EXPECT_TRUE(card->Stretch());
  EXPECT_TRUE(card->Visible());
  EXPECT_FALSE(card->Highlighted);
}

TEST_F(CardTest, CopiesTheSheetCellOfItsFace) {
  const struct {
    TFace Face;
    int Left, Top;
  } cases[] = {{{Spades, 13}, 864, 288}, {{Clubs, 1}, 0, 0}, {{Diamonds, 12}, 792, 96}, {{Hearts, 2}, 72, 192}};
  // A cell starts at 72 * (rank - 1), 96 * suit, with the suits in the order clubs, diamonds,
  // hearts, spades: the queen of diamonds is at 72 * 11 = 792 and 96 * 1 = 96.
  for (const auto& c : cases) EXPECT_TRUE(ShowsCell(NewCard(c.Face), c.Left, c.Top)) << c.Face;
}

// Inverting a picture twice makes it plain again, so a repeated call must do nothing. Flag and
// picture are both checked, since one could change without the other.
TEST_F(CardTest, HighlightAndUnhighlightAreIdempotent) {
  const TFace face{Diamonds, 10};
  const struct {
    const char* Name;
    std::vector<void (TCard::*)()> Steps;
    bool Inverted;
  } cases[] = {
      {"Highlight twice", {&TCard::Highlight, &TCard::Highlight}, true},
      {"Unhighlight on a plain card", {&TCard::Unhighlight}, false},
      {"Highlight, Unhighlight", {&TCard::Highlight, &TCard::Unhighlight}, false},
      {"Highlight, Unhighlight twice", {&TCard::Highlight, &TCard::Unhighlight, &TCard::Unhighlight}, false},
      {"Highlight twice, Unhighlight", {&TCard::Highlight, &TCard::Highlight, &TCard::Unhighlight}, false},
  };
  for (const auto& c : cases) {
    TCard* card = NewCard(face);
    for (auto step : c.Steps) (card->*step)();
    EXPECT_EQ(card->Highlighted, c.Inverted) << c.Name;
    EXPECT_TRUE(ShowsFace(card, face, c.Inverted)) << c.Name;
  }
}

TEST_F(CardTest, PaintFaceKeepsTheHighlight) {
  TCard* card = NewCard({Clubs, 3});
  card->Highlight();
  card->Suit = Hearts;
  card->Rank = 11;
  card->PaintFace();
  EXPECT_TRUE(card->Highlighted);
  EXPECT_TRUE(ShowsFace(card, {Hearts, 11}, true));
  // Must uncover the new jack of hearts, not the 3 of clubs the card showed when it was
  // highlighted.
  card->Unhighlight();
  EXPECT_TRUE(ShowsFace(card, {Hearts, 11}));
}

TEST_F(CardTest, SetMouseEventsGivesTheThreeHandlersInOrder) {
  TCard* card = NewCard({Clubs, 1});
  std::string calls;
  card->SetMouseEvents([&](TObject*, TMouseButton, TShiftState, int, int) { calls += "down "; },
                       [&](TObject*, TMouseButton, TShiftState, int, int) { calls += "up "; },
                       [&](TObject*, TShiftState, int, int) { calls += "move "; });
  // The handlers are called directly, so the text shows which function sits in which event:
  // exchanged ones would give "up down move".
  card->OnMouseDown(card, TMouseButton::mbLeft, 0, 0, 0);
  card->OnMouseUp(card, TMouseButton::mbLeft, 0, 0, 0);
  card->OnMouseMove(card, 0, 0, 0);
  EXPECT_EQ(calls, "down up move ");
}

}  // namespace
