#pragma once
// Fixtures of the undo tests: an element kind with a few properties that
// saves its page's identifier, a small card of real pages, and a reference
// double of the main window's three handlers of the undo engine.
#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CoreFoundation.h"
#include "graphics/Geometry.h"
#include "model/elementFactory.h"
#include "model/layoutDocument.h"
#include "model/page.h"
#include "model/undoControl.h"
#include "tests/model/ModelFixtures.h"

namespace undo_fixtures {

constexpr const char* kKind = "pageLayout.squarePiece";

// Properties "name" (text), "location" (point), "opacity" (number), compared
// ignoring case. Saves {"type", "name", "pageID" when it has a page}.
class propertyElement : public model_fixtures::fixtureElement {
 public:
  explicit propertyElement(std::string elementName = {}) : fixtureElement(std::move(elementName), kKind) {}

  CoreGraphics::pointPtr location = CoreGraphics::makePoint(0, 0);
  double opacity = 1;

 protected:
  CFDictionaryPtr getSettings() override {
    CFDictionaryPtr d = fixtureElement::getSettings();
    if (auto holder = parent()) CoreFoundation::Value(d, "pageID") = framework::Variant(holder->ID);
    return d;
  }
  framework::Variant getValue(const framework::String& property) override {
    if (property == "name") return framework::Variant(name);
    if (property == "location") return framework::Variant(location);
    if (property == "opacity") return framework::Variant(opacity);
    return {};
  }
  bool setValue(const framework::String& property, const framework::Variant& value) override {
    if (property == "name") {
      name = value.utf8();
    } else if (property == "location") {
      location = value.objectAs<CoreGraphics::point>();
    } else if (property == "opacity") {
      opacity = value.doubleValue();
    } else {
      return false;
    }
    return true;
  }
};

using propertyElementPtr = std::shared_ptr<propertyElement>;

// The fixture kind answers kKind while it lives.
class registeredPropertyKind {
 public:
  registeredPropertyKind() {
    pageLayout::registerElementMaker(kKind, [] { return std::make_shared<propertyElement>(); });
  }
  ~registeredPropertyKind() { pageLayout::registerElementMaker(kKind, nullptr); }
  registeredPropertyKind(const registeredPropertyKind&) = delete;
  registeredPropertyKind& operator=(const registeredPropertyKind&) = delete;
};

inline std::vector<std::string> namesOn(const pageLayout::pagePtr& p) {
  std::vector<std::string> names;
  for (const auto& e : p->item) names.push_back(model_fixtures::nameOf(e));
  return names;
}

// The main window's handler of Action, as the engine expects it.
inline framework::Variant performRecord(undoControl& engine, const undoItemPtr& item, bool isUndo) {
  const auto e = std::dynamic_pointer_cast<pageLayout::element>(item->objectRef);
  if (!e) return {};
  e->undoEngine(std::static_pointer_cast<undoControl>(engine.shared_from_this()));
  const pageLayout::pagePtr holder = e->parent();
  const auto takeOut = [&] {
    const int32_t index = holder->ItemIndex(e);
    holder->removeElement(index);
    return framework::Variant(index);
  };
  const auto putBack = [&] {
    holder->insertElement(e, item->Value.int32Value());
    return framework::Variant();
  };
  if (item->action == "objectAdd") return isUndo ? takeOut() : putBack();
  if (item->action == "objectRemove") return isUndo ? putBack() : takeOut();
  if (item->action == "objectMoveThroughStack") {
    const framework::Variant before = takeOut();
    putBack();
    return before;
  }
  if (item->action == "objectChangeProperty") return engine.swapValue(item);
  return {};
}

// A card of two pages, "front" holding the given elements bottom first,
// with an engine whose handlers are the main window's and which records
// the events it raises ("Action objectAdd undo", "changed", "pageByID <id>").
struct card {
  explicit card(const std::vector<std::string>& frontNames = {}) {
    document = std::make_shared<pageLayout::layoutDocument>();
    front = std::make_shared<pageLayout::page>();
    back = std::make_shared<pageLayout::page>();
    document->addPage(front);
    document->addPage(back);
    for (const auto& name : frontNames) front->addElement(std::make_shared<propertyElement>(name));
    engine = std::make_shared<undoControl>();
    install(*engine);
  }

  void install(undoControl& target) {
    target.setActionHandler([this](undoControl& e, const undoItemPtr& item, bool isUndo) {
      events.push_back("Action " + item->action.toUTF8() + (isUndo ? " undo" : " redo"));
      return performRecord(e, item, isUndo);
    });
    target.setPageByIDHandler([this](undoControl&, const framework::String& id) {
      events.push_back("pageByID " + id.toUTF8());
      return document->pageFromID(id);
    });
    target.setChangedHandler([this](undoControl&) { events.push_back("changed"); });
  }

  propertyElementPtr at(size_t index) const { return std::static_pointer_cast<propertyElement>(front->item.at(index)); }

  pageLayout::layoutDocumentPtr document;
  pageLayout::pagePtr front;
  pageLayout::pagePtr back;
  undoControlPtr engine;
  std::vector<std::string> events;
};

}  // namespace undo_fixtures
