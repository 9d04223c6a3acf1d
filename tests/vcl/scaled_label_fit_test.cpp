// A label with WordWrap fits its caption to its rectangle: a caption that fits on one line is
// drawn as any label draws it; a longer one wraps, at the wide gaps first, then shrinks, and is cut
// short only at the smallest font. These run at 100 %, 150 % and 200 %.
#include "layer_fixture.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* const Labels = R"(
object FormLayer: TFormLayer
  ClientWidth = 600
  ClientHeight = 100
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  object LabelFitting: TLabel
    Left = 10
    Top = 10
    Width = 500
    Height = 37
    WordWrap = True
  end
  object LabelPlain: TLabel
    Left = 10
    Top = 55
    Width = 500
    Height = 37
  end
end
)";

std::string WithoutSpaces(const std::string& Text) {
  QString s = QString::fromStdString(Text);
  s.removeIf([](QChar c) { return c.isSpace(); });
  return s.toStdString();
}

std::string Joined(const std::vector<std::string>& Lines) {
  std::string all;
  for (const std::string& line : Lines) all += line;
  return all;
}

bool Inside(const TRect& Inner, int Width, int Height) {
  return Inner.Left >= 0 && Inner.Top >= 0 && Inner.Right <= Width && Inner.Bottom <= Height;
}

// The rows, in logical pixels, that hold dark ink in the label as painted, and the leftmost and
// rightmost logical columns of ink.
struct TInk {
  std::vector<bool> Rows;
  int Left = 1 << 20, Right = -1;
};

TInk InkOf(QWidget* W) {
  const QImage image = W->grab().toImage();
  const double ratio = image.devicePixelRatio();
  TInk ink;
  ink.Rows.assign(size_t(W->height()), false);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        ink.Rows[size_t(std::min(W->height() - 1, int(y / ratio)))] = true;
        ink.Left = std::min(ink.Left, int(x / ratio));
        ink.Right = std::max(ink.Right, int(x / ratio));
      }
  return ink;
}

// How many bands of inked rows, separated by rows without ink, the label shows.
int InkBands(const TInk& Ink) {
  int bands = 0;
  for (size_t y = 0; y < Ink.Rows.size(); ++y)
    if (Ink.Rows[y] && (y == 0 || !Ink.Rows[y - 1])) ++bands;
  return bands;
}

class ScaledLabelFit : public LayerTest {
protected:
  void SetUp() override {
    Open(Labels);
    Fitting = Find<TLabel>("LabelFitting");
    Plain = Find<TLabel>("LabelPlain");
  }
  // The width, in logical pixels, the label's font gives the text on one line.
  double Advance(const std::string& Text) {
    return QFontMetricsF(Fitting->Handle()->font(), Fitting->Handle()).horizontalAdvance(QString::fromStdString(Text));
  }
  void Show(const std::string& Caption, int Width) {
    Fitting->SetCaption(Caption);
    Fitting->SetWidth(Width);
    QApplication::processEvents();
  }
  TLabel* Fitting = nullptr;
  TLabel* Plain = nullptr;
};

TEST_F(ScaledLabelFit, ACaptionThatFitsOnOneLineIsDrawnAsWithoutWordWrap) {
  for (const std::string caption : {"Moves 0   Time 0:01   Suits cleared 0/4", "手数 0　時間 0:01　そろった組 0/4"}) {
    Fitting->SetCaption(caption);
    Plain->SetCaption(caption);
    QApplication::processEvents();
    const TLabel::TCaptionLayout layout = Fitting->CaptionLayout();
    EXPECT_EQ(layout.Lines, std::vector<std::string>{caption});
    EXPECT_EQ(layout.FontHeight, 12);
    EXPECT_FALSE(layout.Elided);
    EXPECT_EQ(Fitting->Handle()->grab().toImage(), Plain->Handle()->grab().toImage()) << caption;
  }
}

// Each caption in a label the width of its widest expected line, plus a little: it takes exactly
// those lines in the label's own font, cut at the wide gaps rather than the narrow ones, and each
// line painted where the layout puts it.
TEST_F(ScaledLabelFit, ACaptionTooLongForOneLineWrapsAtTheWideGapsFirst) {
  struct TCase {
    std::string Caption;
    std::vector<std::string> Lines;
  };
  const TCase cases[] = {
      {"Moves 0   Time 0:01   Suits cleared 0/4", {"Moves 0   Time 0:01", "Suits cleared 0/4"}},
      {"手数 12　時間 10:01　そろった組 1/4", {"手数 12　時間 10:01", "そろった組 1/4"}},
      {"Won   Time 12:34   Moves 250   New record", {"Won   Time 12:34", "Moves 250   New record"}},
      // Sentences end at a wide gap, with or without a space after them.
      {"Cannot go onto 7 of Clubs. A King goes only onto an empty column",
       {"Cannot go onto 7 of Clubs.", "A King goes only onto an empty column"}},
      {"ハートの5の上には置けません。クラブの8は9の上か空いた列に置けます",
       {"ハートの5の上には置けません。", "クラブの8は9の上か空いた列に置けます"}},
      // With no wide gap, at the spaces.
      {"Nothing can be picked up while cards are falling", {"Nothing can be picked up", "while cards are falling"}},
      // Ideographs break between any two.
      {"カードが落ちている間は取れません", {"カードが落ちている", "間は取れません"}},
  };
  for (const TCase& c : cases) {
    double widest = 0;
    for (const std::string& line : c.Lines) widest = std::max(widest, Advance(line));
    Show(c.Caption, int(widest) + 2);
    const TLabel::TCaptionLayout layout = Fitting->CaptionLayout();
    EXPECT_EQ(layout.Lines, c.Lines) << c.Caption;
    EXPECT_EQ(layout.FontHeight, 12) << c.Caption;
    EXPECT_FALSE(layout.Elided) << c.Caption;
    EXPECT_TRUE(Inside(layout.Bounds, Fitting->Width(), Fitting->Height())) << c.Caption;
    EXPECT_EQ(InkBands(InkOf(Fitting->Handle())), int(c.Lines.size())) << c.Caption;
  }
}

// Narrower still, the font gets smaller until the whole caption fits, and the ink stays within the
// rectangle the layout gives; with no room even at the smallest font, the end gives way to an
// ellipsis. Whatever shows, a screen reader reads the whole caption.
TEST_F(ScaledLabelFit, ACaptionTooLongForTheLinesShrinksAndOnlyThenIsCutShort) {
  struct TCase {
    std::string Caption;
    int Width;
    bool Whole;
  };
  const TCase cases[] = {
      {"Moves 0   Time 0:01   Suits cleared 0/4", 80, true},
      {"手数 0　時間 0:01　そろった組 0/4", 80, true},
      {"Moves 100   Time 10:00   Suits cleared 3/4", 80, true},
      {"Moves 0   Time 0:01   Suits cleared 0/4", 45, false},
      {"Cannot go onto the Queen of Hearts. The Jack of Spades goes only onto any Queen or an empty column",
       45, false},
      {"Unbreakable_words_longer_than_any_line", 45, false},
      // A word that would leave one character on a line of its own.
      {"置けません", 51, true},
  };
  for (const TCase& c : cases) {
    Show(c.Caption, c.Width);
    const TLabel::TCaptionLayout layout = Fitting->CaptionLayout();
    EXPECT_LT(layout.FontHeight, 12) << c.Caption;
    EXPECT_GE(layout.FontHeight, TLabel::MinimumFontHeight) << c.Caption;
    EXPECT_TRUE(Inside(layout.Bounds, Fitting->Width(), Fitting->Height())) << c.Caption;
    EXPECT_EQ(layout.Elided, !c.Whole) << c.Caption;
    if (c.Whole) {
      EXPECT_EQ(WithoutSpaces(Joined(layout.Lines)), WithoutSpaces(c.Caption));
    } else {
      EXPECT_EQ(layout.FontHeight, TLabel::MinimumFontHeight) << c.Caption;
    }
    const TInk ink = InkOf(Fitting->Handle());
    EXPECT_GE(ink.Left, layout.Bounds.Left) << c.Caption;
    EXPECT_LE(ink.Right, layout.Bounds.Right) << c.Caption;
    for (int y = 0; y < Fitting->Height(); ++y)
      if (ink.Rows[size_t(y)]) {
        EXPECT_TRUE(y >= layout.Bounds.Top && y < layout.Bounds.Bottom) << c.Caption << " row " << y;
      }
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(Fitting->Handle());
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->text(QAccessible::Name).toStdString(), c.Caption);
  }
}

// Where the caption does not fit even at the smallest font, the first of its shorter forms that
// does is shown, in the largest font it fits in; a screen reader still reads the whole caption.
TEST_F(ScaledLabelFit, ACaptionThatCannotFitGivesWayToItsFirstShorterFormThatDoes) {
  const std::string caption = "Moves 0   Time 0:01   Suits cleared 0/4";
  const struct {
    int Width;
    std::vector<std::string> Shorter;
    std::string Shown;
  } cases[] = {
      {500, {"0   0:01   0/4"}, caption},
      {45, {"0   0:01   0/4"}, "0   0:01   0/4"},
      {45, {"Moves 0   Time 0:01   0/4", "0   0:01   0/4"}, "Moves 0   Time 0:01   0/4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Width << " px, shown " << c.Shown);
    Fitting->SetCaption(caption, c.Shorter);
    Fitting->SetWidth(c.Width);
    QApplication::processEvents();
    const TLabel::TCaptionLayout layout = Fitting->CaptionLayout();
    EXPECT_FALSE(layout.Elided);
    EXPECT_GE(layout.FontHeight, TLabel::MinimumFontHeight);
    EXPECT_EQ(WithoutSpaces(Joined(layout.Lines)), WithoutSpaces(c.Shown));
    EXPECT_EQ(Fitting->Caption(), caption);
  }
}

TEST_F(ScaledLabelFit, WideningTheLabelAgainBringsBackOneLineInItsFont) {
  const std::string caption = "Moves 0   Time 0:01   Suits cleared 0/4";
  Show(caption, 45);
  ASSERT_GT(Fitting->CaptionLayout().Lines.size(), 1u);
  Show(caption, 500);
  EXPECT_EQ(Fitting->CaptionLayout().Lines, std::vector<std::string>{caption});
  EXPECT_EQ(Fitting->CaptionLayout().FontHeight, 12);
}

}  // namespace
