#pragma once
// Element kinds for the element base's tests: a bare kind that paints
// nothing but records how it was asked to, a two-point kind, a kind with
// additional points and a kind with settings of its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CoreFoundation.h"
#include "graphics/RAWCoreGraphics.h"
#include "model/element.h"

namespace element_fixtures {

class bareElement : public pageLayout::element {
 public:
  using element::getSettings;
  using element::getValue;
  using element::setSettings;
  using element::setValue;

  int widthCalls = 0;
  int paints = 0;
  CoreGraphics::rect paintedBounds;
  RAWCoreGraphics::TQAffineTransform64 paintCTM;
  std::function<void(const CoreGraphics::contextPtr&, pageLayout::paintAttributes&)> onPaint;

  float Width() override {
    ++widthCalls;
    return element::Width();
  }

 protected:
  bool handlesPaint() const override { return true; }
  void Paint(const CoreGraphics::contextPtr& c, pageLayout::paintAttributes& a) override {
    ++paints;
    paintedBounds = a.bounds;
    paintCTM = RAWCoreGraphics::CGContextGetCTM(c->ID());
    if (onPaint) onPaint(c, a);
  }
  framework::String getTypeID() override { return "test.bareElement"; }
  framework::String getTitle() override { return "Bare"; }
};

// The element at (x, y) with the size, unturned.
template <class Kind = bareElement>
std::shared_ptr<Kind> placed(float x, float y, float w, float h) {
  auto e = std::make_shared<Kind>();
  e->setSizeFromRect(CoreGraphics::makeRect(x, y, w, h));
  return e;
}

class twoPointElement : public bareElement {
 public:
  twoPointElement() { onlyTwoPoints = true; }
};

// Records the pointer input, additional-point updates and rescales it is
// asked for.
class pointedElement : public bareElement {
 public:
  std::vector<std::pair<int32_t, CoreGraphics::pointPtr>> updates;
  std::vector<std::string> pointer;  // "down (x, y) scale", "drag ...", "up ..."
  std::vector<CoreGraphics::sizePtr> rescales;
  CoreGraphics::pointPtr lastLocal;

 protected:
  bool handlesUpdateAdditionalPoint() const override { return true; }
  void updateAdditionalPoint(int32_t index, const CoreGraphics::pointPtr& p) override {
    updates.emplace_back(index, p);
  }
  bool handlesMouseDown() const override { return true; }
  void mouseDown(const CoreGraphics::pointPtr& p, double scale) override { note("down", p, scale); }
  bool handlesMouseDrag() const override { return true; }
  bool mouseDrag(const CoreGraphics::pointPtr& p, double scale) override {
    note("drag", p, scale);
    return true;
  }
  bool handlesMouseUp() const override { return true; }
  void mouseUp(const CoreGraphics::pointPtr& p, double scale) override { note("up", p, scale); }
  bool keyDown(const framework::String& key) override { return key == "x"; }
  bool handlesSizeAdjusted() const override { return true; }
  void sizeAdjusted(const CoreGraphics::sizePtr& factors) override { rescales.push_back(factors); }

 private:
  void note(const char* what, const CoreGraphics::pointPtr& p, double scale) {
    lastLocal = p;
    pointer.push_back(std::string(what) + " " + framework::formatDouble(scale));
  }
};

// Saves {"own": own} as its element settings and loads "own".
class ownSettingsElement : public bareElement {
 public:
  int32_t own = 7;
  // The corner the element had when its own settings were loaded.
  CoreGraphics::pointPtr topLeftWhenLoaded;

 protected:
  CFDictionaryPtr getElementSettings() override {
    auto d = std::make_shared<CFDictionary>();
    CoreFoundation::Value(d, "own") = framework::Variant(own);
    return d;
  }
  bool handlesSetElementSettings() const override { return true; }
  void setElementSettings(const CFDictionaryPtr& d) override {
    topLeftWhenLoaded = topLeft;
    own = CoreFoundation::Value(d, "own", framework::Variant(own)).int32Value();
  }
};

inline std::string text(const CoreGraphics::pointPtr& p) {
  return p ? "(" + framework::formatDouble(p->X) + ", " + framework::formatDouble(p->Y) + ")" : "nil";
}

}  // namespace element_fixtures
