/*
 * Reads a form's text in one forward pass, with no token list and no tree kept, and builds the
 * components as it goes. Each nested object is made, named and put in its container before its
 * body is read, so properties are set on a component already in place, in the order they are
 * written. Any mistake in the text throws an Exception that names the resource and the line. The
 * form is told it is loaded only after the whole text has been read.
 */
#include "FormReader.h"

#include "ActnList.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Languages.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "SysUtils.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>

namespace {

using TFactory = std::function<TComponent*(TComponent* Owner)>;

// The class names a resource may use. A new component class must be added here, or ReadChild
// refuses it as unknown.
const std::map<std::string, TFactory>& Classes() {
  static const std::map<std::string, TFactory> classes = {
      {"TImage", [](TComponent* o) { return new TImage(o); }},
      {"TPanel", [](TComponent* o) { return new TPanel(o); }},
      {"TShape", [](TComponent* o) { return new TShape(o); }},
      {"TLabel", [](TComponent* o) { return new TLabel(o); }},
      {"TButton", [](TComponent* o) { return new TButton(o); }},
      {"TTimer", [](TComponent* o) { return new TTimer(o); }},
      {"TActionList", [](TComponent* o) { return new TActionList(o); }},
      {"TAction", [](TComponent* o) { return new TAction(o); }},
      {"TPopupMenu", [](TComponent* o) { return new TPopupMenu(o); }},
      {"TMenuItem", [](TComponent* o) { return new TMenuItem(o); }},
  };
  return classes;
}

// A recursive descent parser: FPos is the next unread character, and each method leaves it just
// past what it took.
class TParser {
public:
  TParser(const std::string& Text, const TPublished& Published)
      : FText(Text), FPublished(Published) {}

  void ReadRoot(TForm& Form) {
    ExpectWord("object");
    const std::string name = Identifier();
    Expect(":");
    const std::string className = Identifier();
    // Checked before anything is created, so a form is never filled from another class's resource.
    if (className != FPublished.ClassName)
      Fail("the resource describes " + className + ", not " + FPublished.ClassName);
    Form.SetName(name);
    ReadBody(Form, Form);
    // Without this, a line break after the last end would count as text and fail.
    SkipSpace();
    if (FPos < FText.size()) Fail("text after the final end");
  }

private:
  // Properties, then nested objects, up to the matching 'end'.
  void ReadBody(TForm& Form, TComponent& Component) {
    for (;;) {
      SkipSpace();
      if (FPos == FText.size()) Fail("missing end of " + Component.Name());
      const std::string word = Identifier();
      if (word == "end") {
        // A note that no caption used ends with its object, so that it can't reach a caption of
        // the next one.
        FNote.clear();
        return;
      }
      if (word == "object") ReadChild(Form, Component);
      else ReadProperty(Component, word);
    }
  }

  void ReadChild(TForm& Form, TComponent& Container) {
    const std::string name = Identifier();
    Expect(":");
    const std::string className = Identifier();
    auto factory = Classes().find(className);
    if (factory == Classes().end()) Fail("unknown class " + className);
    // The form owns the components at every depth; the container is only their parent.
    TComponent* component = factory->second(&Form);
    component->SetName(name);
    component->SetParentComponent(&Container);
    ReadBody(Form, *component);
    // The field is filled after the body, so fields of inner objects are set before that of their
    // container. An object with no published field of its name is no error.
    auto field = FPublished.Fields.find(name);
    if (field != FPublished.Fields.end() && !field->second(component))
      Fail("field " + name + " is not of class " + className);
  }

  void ReadProperty(TComponent& Component, const std::string& Name) {
    Expect("=");
    TPropertyData data = Value();
    // The reader's own: what tells the component's caption, written before it, from the same
    // words elsewhere in the form that translate otherwise.
    if (Name == "CaptionNote") {
      if (!std::holds_alternative<std::string>(data)) Fail("CaptionNote of " + Component.Name() + " is not a string");
      FNote = std::get<std::string>(data);
      return;
    }
    // A caption is shown in the player's language, looked up under the form's class.
    if (std::string* text = std::get_if<std::string>(&data); text && Name == "Caption") {
      *text = Translate(FPublished.ClassName.c_str(), text->c_str(), FNote.empty() ? nullptr : FNote.c_str());
      FNote.clear();
    }
    const TPropertyValue value(std::move(data), FPublished);
    bool known = false;
    try {
      // False means that neither the component's class nor its bases know the name; a value of the
      // wrong kind comes as an exception, which gains the property and the line here.
      known = Component.ReadProperty(Name, value);
    } catch (const Exception& e) {
      Fail(Name + " of " + Component.Name() + ": " + e.Message());
    }
    if (!known) Fail("unknown property " + Name + " of " + Component.Name());
  }

  // The first character decides the kind of value. String and Number don't skip spaces themselves,
  // so their callers must.
  TPropertyData Value() {
    SkipSpace();
    const char c = Peek();
    if (c == '\'') return String();
    if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return Number();
    if (c == '[') return Set();
    return TIdent{Identifier()};
  }

  std::string String() {
    std::string s;
    ++FPos;
    for (;;) {
      if (FPos >= FText.size() || FText[FPos] == '\n') Fail("unterminated string");
      if (FText[FPos] == '\'') {
        // A doubled quote stands for one: 'It''s' gives It's.
        if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
          s += '\'';
          FPos += 2;
          continue;
        }
        ++FPos;
        return s;
      }
      s += FText[FPos++];
    }
  }

  int Number() {
    const size_t start = FPos;
    if (Peek() == '-') ++FPos;
    while (std::isdigit(static_cast<unsigned char>(Peek()))) ++FPos;
    int n = 0;
    // The minus is part of the range converted, so -12 gives -12. A minus alone fails as a bad
    // number, and 3000000000 as out of range for a 32-bit int.
    const auto [end, error] = std::from_chars(FText.data() + start, FText.data() + FPos, n);
    if (error == std::errc::result_out_of_range) Fail("number out of range");
    if (error != std::errc() || end != FText.data() + FPos) Fail("bad number");
    return n;
  }

  std::vector<std::string> Set() {
    std::vector<std::string> items;
    Expect("[");
    SkipSpace();
    if (Peek() == ']') {
      ++FPos;
      return items;
    }
    for (;;) {
      SkipSpace();
      items.push_back(Peek() == '\'' ? String() : Identifier());
      SkipSpace();
      if (Peek() == ']') {
        ++FPos;
        return items;
      }
      Expect(",");
    }
  }

  std::string Identifier() {
    SkipSpace();
    const size_t start = FPos;
    // The dot is taken too, so Font.Height is read as one name.
    while (FPos < FText.size() && (std::isalnum(static_cast<unsigned char>(FText[FPos])) ||
                                   FText[FPos] == '_' || FText[FPos] == '.' || FText[FPos] == '$'))
      ++FPos;
    if (FPos == start) Fail("expected a name");
    return FText.substr(start, FPos - start);
  }

  void ExpectWord(const std::string& Word) {
    if (Identifier() != Word) Fail("expected " + Word);
  }

  void Expect(const std::string& Token) {
    SkipSpace();
    if (FText.compare(FPos, Token.size(), Token) != 0) Fail("expected " + Token);
    FPos += Token.size();
  }

  void SkipSpace() {
    while (FPos < FText.size() && std::isspace(static_cast<unsigned char>(FText[FPos]))) ++FPos;
  }

  // At the end of the text this gives a zero character, which matches no digit, quote or bracket,
  // so loops that test it stop there.
  char Peek() const { return FPos < FText.size() ? FText[FPos] : '\0'; }

  [[noreturn]] void Fail(const std::string& What) const {
    const long line = 1 + std::count(FText.begin(), FText.begin() + long(FPos), '\n');
    throw Exception("Form resource " + FPublished.Resource + ", line " + std::to_string(line) +
                    ": " + What);
  }

  // Held by reference: the text and the table must outlive the parser.
  const std::string& FText;
  const TPublished& FPublished;
  size_t FPos = 0;
  // The note for the caption that comes next.
  std::string FNote;
};

}  // namespace

void ReadFormText(TForm& Form, const TPublished& Published, const std::string& Text) {
  TParser(Text, Published).ReadRoot(Form);
  // Must follow the parsing: Loaded looks up the active control by name and runs OnCreate, which
  // need every component in place. A failed read never gets here.
  Form.Loaded();
}

void ReadFormResource(TForm& Form, const TPublished& Published) {
  QFile file(QString::fromStdString(Published.Resource));
  if (!file.open(QIODevice::ReadOnly)) throw Exception("Form resource not found: " + Published.Resource);
  ReadFormText(Form, Published, file.readAll().toStdString());
}
