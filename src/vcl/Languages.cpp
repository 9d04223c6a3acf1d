#include "Languages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {
// The program's translations, built into it as resources named <Base>_<language>.qm.
const QString Folder = QStringLiteral(":/translations");
const QString Base = QStringLiteral("nelvo");
const QString SourceLanguage = QStringLiteral("ja");

std::unique_ptr<QTranslator> Program;
std::unique_ptr<QTranslator> Platform;

void RemoveTranslators() {
  for (std::unique_ptr<QTranslator>* t : {&Program, &Platform}) {
    if (*t) QCoreApplication::removeTranslator(t->get());
    t->reset();
  }
}

bool IsSourceLanguage(const QLocale& Locale) {
  return Locale.language() == QLocale::Japanese || Locale.language() == QLocale::C;
}
}  // namespace

std::string Translate(const char* Context, const char* SourceText, const char* Disambiguation, int N) {
  // Without a translation the source text stands as it is (with %n filled in, as Qt does).
  return QCoreApplication::translate(Context, SourceText, Disambiguation, N).toStdString();
}

std::string FormatText(const std::string& Text, std::initializer_list<std::string> Args) {
  QString text = QString::fromStdString(Text);
  for (const std::string& arg : Args) text = text.arg(QString::fromStdString(arg));
  return text.toStdString();
}

void ChooseLanguage(const std::vector<std::string>& Languages) {
  RemoveTranslators();
  QStringList languages;
  for (const std::string& l : Languages) languages << QString::fromStdString(l);
  if (Languages.empty()) languages = QLocale::system().uiLanguages();
  for (const QString& name : languages) {
    // C and POSIX read as the C locale, as an unset variable does.
    const QLocale locale(name == QLatin1String("POSIX") ? QStringLiteral("C") : name);
    if (IsSourceLanguage(locale)) return;
    auto program = std::make_unique<QTranslator>();
    if (!program->load(locale, Base, QStringLiteral("_"), Folder)) continue;
    QCoreApplication::installTranslator(program.get());
    Program = std::move(program);
    // Qt's own texts, such as a box's standard buttons, where the system has them in this language.
    auto platform = std::make_unique<QTranslator>();
    if (platform->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(platform.get());
      Platform = std::move(platform);
    }
    return;
  }
}

std::string TextLanguage() {
  return Program ? Program->language().toStdString() : SourceLanguage.toStdString();
}
