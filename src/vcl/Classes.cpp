/*
 * Keeps the ownership tree of components and turns form resource values into typed ones. The As
 * methods check the kind held and throw through Mismatch rather than convert, and ReadProperty is
 * the last stop for a name that no derived class took.
 */
#include "Classes.h"

#include "SysUtils.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
  while (!FComponents.empty()) delete FComponents.back();  // each removes itself
  // Lets the owner's loop end and keeps it from deleting this component twice.
  if (FOwner) std::erase(FOwner->FComponents, this);
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  // Looks at directly owned components only; of equal names the one created first wins.
  auto it = std::find_if(FComponents.begin(), FComponents.end(),
                         [&](TComponent* c) { return c->Name() == AName; });
  return it == FComponents.end() ? nullptr : *it;
}

bool TComponent::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name == "Tag") {
    SetTag(Value.AsInteger());
    return true;
  }
  return false;
}

void TPropertyValue::Mismatch(const std::string& Expected) const {
  throw Exception("expected " + Expected);
}

int TPropertyValue::AsInteger() const {
  const int* v = std::get_if<int>(&FData);
  if (!v) Mismatch("a number");
  return *v;
}

bool TPropertyValue::AsBoolean() const {
  const std::string& name = AsIdent();
  // Case counts: True passes, true throws.
  if (name != "True" && name != "False") Mismatch("True or False");
  return name == "True";
}

const std::string& TPropertyValue::AsString() const {
  const std::string* v = std::get_if<std::string>(&FData);
  if (!v) Mismatch("a string");
  return *v;
}

const std::string& TPropertyValue::AsIdent() const {
  const TIdent* v = std::get_if<TIdent>(&FData);
  if (!v) Mismatch("an identifier");
  return v->Name;
}

const std::vector<std::string>& TPropertyValue::AsSet() const {
  const auto* v = std::get_if<std::vector<std::string>>(&FData);
  if (!v) Mismatch("a set");
  return *v;
}

const TEventHandler& TPropertyValue::Handler() const {
  // The value has to be an identifier; a quoted string throws in AsIdent.
  auto it = FPublished.Handlers.find(AsIdent());
  if (it == FPublished.Handlers.end()) throw Exception("no published handler " + AsIdent());
  return it->second;
}
