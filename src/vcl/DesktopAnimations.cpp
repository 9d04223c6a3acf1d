/*
 * Reports the animation setting through one callback from up to three sources: the kdeglobals
 * value during construction, then two portal replies in whatever order they arrive.
 */
#include "DesktopAnimations.h"

#include "DesktopPortal.h"
#include "KdeGlobals.h"

#include <QObject>

#include <optional>

namespace {

// [KDE] AnimationDurationFactor, where a kdeglobals has it.
std::optional<bool> KdeGlobalsAnimations() {
  const std::optional<QString> value = KdeGlobal("KDE", "AnimationDurationFactor");
  if (!value) return std::nullopt;
  bool ok = false;
  const double factor = value->toDouble(&ok);
  if (!ok) return std::nullopt;
  return factor > 0;
}

}  // namespace

TDesktopAnimations::TDesktopAnimations(std::function<void(bool On)> Answer)
    : FAnswer(std::move(Answer)), FReplies(std::make_unique<QObject>()) {
  if (const std::optional<bool> kde = KdeGlobalsAnimations()) FAnswer(*kde);
  AskDesktopPortal(*FReplies, "org.gnome.desktop.interface", "enable-animations", [this](const QVariant& V) {
    if (V.typeId() == QMetaType::Bool) FAnswer(V.toBool());
  });
  AskDesktopPortal(*FReplies, "org.kde.kdeglobals.KDE", "AnimationDurationFactor", [this](const QVariant& V) {
    bool ok = false;
    const double factor = V.toDouble(&ok);
    if (ok) FAnswer(factor > 0);
  });
}

// FReplies, declared last, is destroyed first, so pending replies go while FAnswer still exists.
TDesktopAnimations::~TDesktopAnimations() = default;
