#include "FittedText.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A part of the text between two wide gaps, with the gap before it (empty after an ideographic
// full stop).
struct TPart {
  QString Gap;
  QString Text;
};

bool EndsSentence(QChar C) { return C == u'.' || C == u'!' || C == u'?' || C == u':' || C == u';'; }
// Ideographic full stops and marks end a sentence with no space after them.
bool EndsIdeographicSentence(QChar C) { return C == QChar(0x3002) || C == QChar(0xFF01) || C == QChar(0xFF1F); }

// A gap is wide when it is more than one space or an ideographic space, or when it ends a sentence.
bool IsWideGap(const QString& Gap, const QString& Before) {
  return Gap.size() >= 2 || Gap.contains(QChar(0x3000)) || (!Before.isEmpty() && EndsSentence(Before.back()));
}

// The text cut at its wide gaps; the spaces before the first word and after the last are dropped.
std::vector<TPart> Parts(const QString& Text) {
  std::vector<TPart> parts(1);
  for (qsizetype i = 0, n = Text.size(); i < n;) {
    if (!Text[i].isSpace()) {
      parts.back().Text += Text[i++];
      if (EndsIdeographicSentence(Text[i - 1]) && i < n && !Text[i].isSpace()) parts.push_back({});
      continue;
    }
    qsizetype end = i;
    while (end < n && Text[end].isSpace()) ++end;
    const QString gap = Text.mid(i, end - i);
    if (!parts.back().Text.isEmpty() && end < n) {
      if (IsWideGap(gap, parts.back().Text)) parts.push_back({gap, {}});
      else parts.back().Text += gap;
    }
    i = end;
  }
  return parts;
}

// The text broken into lines of at most Width where its script lets a line break (at spaces, and
// between ideographs); a word longer than Width stays whole, on a line of its own.
QStringList Broken(const QString& Text, const QFont& Font, double Width, QPaintDevice* Device) {
  QTextLayout layout(Text, Font, Device);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(Width);
    lines << Text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

// Lines of at most Width where that can be: parts that fit together share a line.
QStringList Wrapped(const QString& Text, const QFont& Font, const QFontMetricsF& Metrics, double Width,
                    QPaintDevice* Device) {
  QStringList lines;
  for (const TPart& part : Parts(Text)) {
    if (part.Text.isEmpty()) continue;
    if (!lines.isEmpty()) {
      const QString joined = lines.back() + part.Gap + part.Text;
      if (Metrics.horizontalAdvance(joined) <= Width) {
        lines.back() = joined;
        continue;
      }
    }
    if (Metrics.horizontalAdvance(part.Text) <= Width) lines << part.Text;
    else lines << Broken(part.Text, Font, Width, Device);
  }
  return lines;
}

double WidestLine(const QStringList& Lines, const QFontMetricsF& Metrics) {
  double widest = 0;
  for (const QString& line : Lines) widest = std::max(widest, Metrics.horizontalAdvance(line));
  return widest;
}

// Keeps the lines that fit, the last of them and every line too wide ending in an ellipsis.
void Elide(QStringList& Lines, const QFontMetricsF& Metrics, qsizetype MostLines, double Width) {
  if (Lines.size() > MostLines) {
    const QString rest = Lines.mid(MostLines - 1).join(QLatin1Char(' '));
    Lines.resize(MostLines);
    Lines.back() = rest;
  }
  for (QString& line : Lines) line = Metrics.elidedText(line, Qt::ElideRight, Width);
}

// A line of one character, left over where a word was broken: a smaller font that keeps the word
// whole reads better.
bool LeavesOneCharacter(const QStringList& Lines) {
  return Lines.size() > 1 && std::any_of(Lines.begin(), Lines.end(), [](const QString& L) { return L.size() == 1; });
}

}  // namespace

TFittedText FitText(const QString& Text, const QFont& Font, const QSizeF& Box, int FloorPixels,
                    QPaintDevice* Device) {
  const int natural = QFontInfo(Font).pixelSize();
  const int floor = std::min(FloorPixels, natural);
  std::optional<TFittedText> broken;
  for (int pixels = natural;; --pixels) {
    TFittedText fitted;
    fitted.Font = Font;
    if (pixels != natural) fitted.Font.setPixelSize(pixels);
    const QFontMetricsF metrics(fitted.Font, Device);
    const auto mostLines =
        std::max<qsizetype>(1, qsizetype((Box.height() - metrics.height()) / metrics.lineSpacing()) + 1);
    fitted.Lines = metrics.horizontalAdvance(Text) <= Box.width()
                       ? QStringList{Text}
                       : Wrapped(Text, fitted.Font, metrics, Box.width(), Device);
    const bool fits = fitted.Lines.size() <= mostLines && WidestLine(fitted.Lines, metrics) <= Box.width();
    if (!fits && pixels == floor && broken) return *broken;
    if (!fits && pixels > floor) continue;
    if (!fits) {
      Elide(fitted.Lines, metrics, mostLines, Box.width());
      fitted.Elided = true;
    }
    fitted.LineSpacing = metrics.lineSpacing();
    fitted.Ascent = metrics.ascent();
    const double height = double(fitted.Lines.size() - 1) * fitted.LineSpacing + metrics.height();
    fitted.Bounds = QRectF(0, (Box.height() - height) / 2, WidestLine(fitted.Lines, metrics), height);
    if (fits && LeavesOneCharacter(fitted.Lines)) {
      if (!broken) broken = fitted;
      if (pixels > floor) continue;
      return *broken;
    }
    return fitted;
  }
}

void DrawFittedText(QPainter& Painter, const TFittedText& Fitted) {
  Painter.setFont(Fitted.Font);
  for (qsizetype i = 0; i < Fitted.Lines.size(); ++i)
    Painter.drawText(QPointF(Fitted.Bounds.left(), Fitted.Bounds.top() + Fitted.Ascent + double(i) * Fitted.LineSpacing),
                     Fitted.Lines[i]);
}
