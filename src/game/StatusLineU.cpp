/*
 * Chooses the one text the status line shows and the shorter forms to fall back on. A refusal that
 * has not run out comes first, then the figures of a game being played, then the last win, then
 * the guide. Text and Shorter test these in the same order and must be given the same figures and
 * time, or the forms would belong to another text.
 */
#include "StatusLineU.h"

#include "Languages.h"
#include "StatisticsU.h"

std::string PlayingText(const TGameFigures& F) {
  return FormatText(Translate("TStatusLine", "手数 %1　時間 %2　そろった組 %3/4"),
                    {std::to_string(F.Moves), MinutesSeconds(F.TimeMs), std::to_string(F.SuitsCleared)});
}

std::string PlayingText(const TGameFigures& F, const std::string& Verdict) {
  if (Verdict.empty()) return PlayingText(F);
  return FormatText(Translate("TStatusLine", "%1　%2", "the figures, then the verdict"), {PlayingText(F), Verdict});
}

std::string FiguresText(const TGameFigures& F) {
  return FormatText(Translate("TStatusLine", "%1　%2　%3/4"),
                    {std::to_string(F.Moves), MinutesSeconds(F.TimeMs), std::to_string(F.SuitsCleared)});
}

namespace {
// The first sentence of a text of several, or nothing.
std::string FirstSentence(const std::string& Text) {
  // The sentence comes back without its full stop. The Latin stop counts only with a space after
  // it, so a lone sentence ending in a plain point gives nothing.
  for (const std::string end : {"。", ". "}) {
    const std::size_t at = Text.find(end);
    if (at != std::string::npos) return Text.substr(0, at);
  }
  return {};
}
}  // namespace

std::string DealNameText(std::uint32_t Number) {
  return FormatText(Translate("TStatusLine", "番号 %1"), {std::to_string(Number)});
}

std::string DealCodeText(const std::string& Code) {
  // Enough to tell deals apart at a glance; the whole code is copied from the menu.
  constexpr std::size_t Shown = 6;
  // A code of six characters or fewer is put in whole, as substr stops at its end.
  return FormatText(Translate("TStatusLine", "符号 %1…"), {Code.substr(0, Shown)});
}

std::string WonText(const TGameFigures& F, bool Record) {
  const std::string text = Record ? Translate("TStatusLine", "勝ち　時間 %1　手数 %2　新記録")
                                  : Translate("TStatusLine", "勝ち　時間 %1　手数 %2");
  return FormatText(text, {MinutesSeconds(F.TimeMs), std::to_string(F.Moves)});
}

std::string GuideText() {
  return Translate("TStatusLine", "開始か新しいゲームで始めます。メニューは右クリック、メニューキーか「メニュー」で開きます");
}

std::string TStatusLine::Text(const std::optional<TGameFigures>& Figures, TClock::time_point Now) const {
  // No timer clears a refusal: its text stays stored and merely stops being chosen once Now
  // reaches FRefusalEnds.
  if (!FRefusal.empty() && Now < FRefusalEnds) return FRefusal;
  if (!Figures) return FWonLine.empty() ? GuideText() : FWonLine;
  if (FName.empty()) return PlayingText(*Figures, FVerdict);
  return FormatText(Translate("TStatusLine", "%1　%2", "the figures, then the deal's number"),
                    {PlayingText(*Figures, FVerdict), FName});
}

std::vector<std::string> TStatusLine::Shorter(const std::optional<TGameFigures>& Figures, TClock::time_point Now) const {
  if (!FRefusal.empty() && Now < FRefusalEnds) {
    std::vector<std::string> forms;
    // A reason that yields no first sentence, or a form equal to the full text, adds nothing, so
    // the list may be empty.
    for (const std::string& form : {FirstSentence(FRefusal), FRefusalWord})
      if (!form.empty() && form != FRefusal) forms.push_back(form);
    return forms;
  }
  if (!Figures) {
    // The result of a win has no shorter form.
    if (!FWonLine.empty()) return {};
    return {FirstSentence(GuideText())};
  }
  // The number goes first, then the verdict, then the figures' names.
  std::vector<std::string> forms;
  // With a name and a verdict there are three forms: figures with verdict, figures alone, bare
  // figures. With neither, only the bare figures are left.
  if (!FName.empty()) forms.push_back(PlayingText(*Figures, FVerdict));
  if (!FVerdict.empty()) forms.push_back(PlayingText(*Figures));
  forms.push_back(FiguresText(*Figures));
  return forms;
}

void TStatusLine::Refuse(const std::string& Why, TClock::time_point Now, const std::string& InAWord) {
  FRefusal = Why;
  FRefusalWord = InAWord;
  // A second refusal replaces the first and starts the 3000 ms afresh.
  FRefusalEnds = Now + RefusalShown;
}

void TStatusLine::Won(const TGameFigures& Figures, bool Record) {
  FWonLine = WonText(Figures, Record);
  // Without this a refusal still running would hide the result, as Text looks at refusals first.
  FRefusal.clear();
}

// FName is left alone here; the status bar sets the new deal's name straight after this call.
void TStatusLine::GameStarted() {
  FWonLine.clear();
  FVerdict.clear();
  FRefusal.clear();
}
