#pragma once
// The card window the inspector tests share: a real card, card editor and
// undo engine (the card editor fixtures' setup), whose engine performs
// property records by exchanging the value and then shows the element
// again in the inspector, as the main window does.
#include <QApplication>
#include <functional>
#include <memory>

#include "inspector/cardWindow.h"
#include "inspector/propertyEditor.h"
#include "tests/editor/EditorFixtures.h"

namespace inspector_fixtures {

// The inspector with its binding opened to the tests, calling onFill after
// each of its own fill steps.
class seamInspector : public propertyEditor::propertyEditor {
 public:
  std::function<void(ControlHolder*)> onFill;
  using propertyEditor::bind;

 protected:
  void fillPanel(ControlHolder* panel) override {
    propertyEditor::fillPanel(panel);
    if (onFill) onFill(panel);
  }
};

class inspectorHost : public propertyEditor::cardWindow {
 public:
  inspectorHost() {
    setup.host.engine->setActionHandler([this](undoControl& e, const undoItemPtr& item, bool) {
      if (item->action != framework::String("objectChangeProperty")) return framework::Variant();
      framework::Variant answer = e.swapValue(item);
      if (inspector.myElement()) inspector.editElement(inspector.myElement(), this);
      return answer;
    });
    inspector.setParent(&window);
    window.resize(700, 1400);
  }

  pageLayout::cardEditor* myEditor() override { return &setup.editor; }
  undoControlPtr undoEngine() override { return setup.host.engine; }
  pageLayout::textEditor* myTextEditor() override { return nullptr; }
  void updateAvailablePages() override {}

  // Shows the window and the inspector, which opens it.
  void open() {
    window.show();
    inspector.show();
    QApplication::processEvents();
  }

  editor_fixtures::editorSetup setup;
  QWidget window;
  seamInspector inspector;
};

}  // namespace inspector_fixtures
