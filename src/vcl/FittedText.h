// A text laid out to fit a box: on one line in its own font when it fits; otherwise wrapped, at the
// widest gaps between its words first (ideographic spaces, runs of spaces, the ends of sentences),
// a part too wide for a line where its script lets a line break; if that is still too wide or too
// tall, in a smaller font, down to a floor; and only at the floor cut short with an ellipsis.
#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPaintDevice;
class QPainter;

struct TFittedText {
  QFont Font;
  QStringList Lines;
  // The lines as drawn, left-aligned and centred top to bottom, in the box's coordinates.
  QRectF Bounds;
  double LineSpacing = 0;
  double Ascent = 0;
  bool Elided = false;
};

// Device is what the text will be drawn on, so that it is measured as it will be drawn.
TFittedText FitText(const QString& Text, const QFont& Font, const QSizeF& Box, int FloorPixels,
                    QPaintDevice* Device);

// Draws the lines in the painter's pen.
void DrawFittedText(QPainter& Painter, const TFittedText& Fitted);
