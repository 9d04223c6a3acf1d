// Objects and components: ownership, names and tags, and the published table through which a
// form resource binds a form's fields and handlers by name.
#pragma once

#include "Types.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

class TPropertyValue;

class TObject {
public:
  virtual ~TObject() = default;
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
};

// A component is freed by its owner, and frees the components it owns, newest first.
class TComponent : public TObject {
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  const std::vector<TComponent*>& Components() const { return FComponents; }
  TComponent* FindComponent(const std::string& AName) const;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& AName) { FName = AName; }
  int Tag() const { return FTag; }
  void SetTag(int ATag) { FTag = ATag; }

  // Sets a property read from a form resource; false when the class has no such property.
  virtual bool ReadProperty(const std::string& Name, const TPropertyValue& Value);
  // Takes the component that a form resource nests this one in: a control its parent, an action
  // its list. Others ignore it.
  virtual void SetParentComponent(TComponent*) {}

private:
  TComponent* FOwner;
  std::vector<TComponent*> FComponents;
  std::string FName;
  int FTag = 0;
};

using TEventHandler = std::variant<TNotifyEvent, TMouseEvent, TMouseMoveEvent, TKeyEvent>;

// What a form publishes: its fields, which the reader fills with the components it creates,
// and its handlers, which the reader assigns to events by name.
class TPublished {
public:
  template <class T>
  void Field(const std::string& Name, T*& Ref) {
    Fields[Name] = [&Ref](TComponent* c) {
      Ref = dynamic_cast<T*>(c);
      return Ref != nullptr;
    };
  }
  template <class C, class... Args>
  void Handler(const std::string& Name, C* Object, void (C::*H)(Args...)) {
    Handlers[Name] = TEventHandler(Method(Object, H));
  }

  // The form class's name and the resource that lays it out.
  std::string ClassName;
  std::string Resource;
  std::map<std::string, std::function<bool(TComponent*)>> Fields;
  std::map<std::string, TEventHandler> Handlers;
};

// One property value of a form resource: a number, a string, an identifier (an enumeration
// value, a boolean or a handler name) or a set of identifiers or strings.
struct TIdent {
  std::string Name;
};
using TPropertyData = std::variant<int, std::string, TIdent, std::vector<std::string>>;

class TPropertyValue {
public:
  TPropertyValue(TPropertyData Data, const TPublished& Published)
      : FData(std::move(Data)), FPublished(Published) {}

  int AsInteger() const;
  bool AsBoolean() const;
  const std::string& AsString() const;
  const std::string& AsIdent() const;
  const std::vector<std::string>& AsSet() const;
  template <class E>
  E AsHandler() const {
    const E* handler = std::get_if<E>(&Handler());
    if (!handler) Mismatch("a handler for this event, not " + AsIdent());
    return *handler;
  }

private:
  const TEventHandler& Handler() const;
  [[noreturn]] void Mismatch(const std::string& Expected) const;

  TPropertyData FData;
  const TPublished& FPublished;
};
