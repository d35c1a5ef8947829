/*
 * Answers font manager and paragraph style messages from the Core Text layer. The font manager
 * half turns the catalog's families and faces into arrays of strings and numbers, converting
 * weights and traits to AppKit's scales on the way. The paragraph style half puts two class
 * records over one C++ object type and adds the setters to the mutable class alone. Registration
 * starts with the Core Text classes, then adds these.
 */
#include "platform/native/NSFontClasses.h"

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/coretext/CTParagraphStyle.h"
#include "platform/coretext/FontCatalog.h"
#include "platform/coretext/TextClasses.h"
#include "platform/runtime/Registry.h"

namespace cf = corefoundation;
namespace ct = coretext;

namespace native {

namespace {

class NSFontManager : public Object {
 public:
  NSFontManager() : Object(&classRecord()) {}
  static ClassRecord& classRecord() {
    static ClassRecord record{"NSFontManager"};
    return record;
  }
};

ClassRecord& paragraphStyleClass() {
  static ClassRecord record{"NSParagraphStyle"};
  return record;
}

ClassRecord& mutableParagraphStyleClass() {
  static ClassRecord record{"NSMutableParagraphStyle"};
  return record;
}

// AppKit's weight scale (5 regular, 9 bold) for an OpenType weight.
int32_t appKitWeight(int weight) {
  static const int steps[][2] = {{100, 2}, {200, 3}, {300, 4},  {400, 5}, {500, 6},
                                 {600, 8}, {700, 9}, {800, 10}, {900, 11}};
  // The nearest step wins. The comparison is strict and the steps ascend, so a tie goes to the
  // lighter one: 450 is 50 away from both 400 and 500 and gives 5. Weights beyond the table take
  // its end, so 950 gives 11.
  int32_t best = 5;
  int distance = 10000;
  for (const auto& step : steps)
    if (std::abs(step[0] - weight) < distance) {
      distance = std::abs(step[0] - weight);
      best = step[1];
    }
  return best;
}

// NSFontTraitMask: italic 1, bold 2, expanded 0x20, condensed 0x40, fixed
// pitch 0x400.
int32_t traitsOf(const ct::FontFace& face) {
  // A face of weight 600 already counts as bold, and a width of exactly 100 sets neither width
  // bit: an italic face of weight 700 and width 100 that is not fixed pitch gives 0x3.
  int32_t traits = 0;
  if (face.italic) traits |= 0x1;
  if (face.weight >= 600) traits |= 0x2;
  if (face.width > 100) traits |= 0x20;
  if (face.width < 100) traits |= 0x40;
  if (face.fixedPitch()) traits |= 0x400;
  return traits;
}

// Takes over the caller's reference: the array's callbacks retain the value, then the creation
// reference is released. This lets a fresh Create result be passed inline without leaking.
void append(cf::CFMutableArrayRef array, cf::CFTypeRef value) {
  cf::CFArrayAppendValue(array, value);
  cf::CFRelease(value);
}

cf::CFTypeRef number(int32_t value) { return cf::CFNumberCreate(nullptr, cf::kCFNumberSInt32Type, &value); }

// The creation reference is not released here; the append in the loop of
// availableMembersOfFontFamily: gives it up.
Value memberOf(const ct::FontFace& face) {
  cf::CFMutableArrayRef member = cf::CFArrayCreateMutable(nullptr, 4, &cf::kCFTypeArrayCallBacks);
  append(member, cf::CFStringCreateWithUTF8(face.postScriptName));
  append(member, cf::CFStringCreateWithUTF8(face.style));
  append(member, number(appKitWeight(face.weight)));
  append(member, number(traitsOf(face)));
  return member;
}

void registerFontManagerClass() {
  ClassRecord* cls = registerClass(NSFontManager::classRecord(), "NSObject");
  addClassMethod(cls, "sharedFontManager", "@#:", [](ClassRecord*) -> Value {
    // Built by the first message and kept in the static, so later messages answer the same object.
    static NSFontManager* shared = [] {
      auto* manager = new NSFontManager();
      manager->makePermanent();
      return manager;
    }();
    return shared;
  });
  addInstanceMethod(cls, "availableFontFamilies", "@@:", [](NSFontManager*) -> Value {
    cf::CFMutableArrayRef families = cf::CFArrayCreateMutable(nullptr, 0, &cf::kCFTypeArrayCallBacks);
    for (const std::string& family : ct::FontCatalog::familyNames())
      append(families, cf::CFStringCreateWithUTF8(family));
    return autoreleased(families);
  });
  addInstanceMethod(cls, "availableMembersOfFontFamily:", "@@:@",
                    [](NSFontManager*, cf::StringObject* family) -> Value {
                      // No family name and a family without faces both answer nil, not an empty
                      // array.
                      if (!family) return Value();
                      const auto members = ct::FontCatalog::familyMembers(family->utf8());
                      if (members.empty()) return Value();
                      cf::CFMutableArrayRef list = cf::CFArrayCreateMutable(nullptr, 0, &cf::kCFTypeArrayCallBacks);
                      for (const ct::FontFacePtr& face : members) {
                        Value member = memberOf(*face);
                        append(list, member.object());
                      }
                      return autoreleased(list);
                    });
}

void registerParagraphStyleClasses() {
  ClassRecord* cls = registerClass(paragraphStyleClass(), "NSObject",
                                   [] { return new ct::ParagraphStyleObject(&paragraphStyleClass()); });
  // Comes after the call above because it names that class as its superclass.
  registerClass(mutableParagraphStyleClass(), "NSParagraphStyle");
  addClassMethod(cls, "defaultParagraphStyle", "@#:", [](ClassRecord*) -> Value {
    static ct::ParagraphStyleObject* style = [] {
      auto* made = new ct::ParagraphStyleObject(&paragraphStyleClass());
      made->alignment = ct::kCTTextAlignmentNatural;
      made->makePermanent();
      return made;
    }();
    return style;
  });
  // The factory has already built the whole object, so there is nothing left to set up.
  addInstanceMethod(cls, "init", "@@:", [](ct::ParagraphStyleObject* self) -> Value { return self; });
  addInstanceMethod(cls, "alignment", "q@:", [](ct::ParagraphStyleObject* self) { return self->alignment; });
  addInstanceMethod(cls, "lineHeightMultiple",
                    "d@:", [](ct::ParagraphStyleObject* self) { return self->lineHeightMultiple; });
  // Init and the getters sit on the base class and are inherited; a plain NSParagraphStyle is
  // given no setters, which protects the shared default style from changes by message.
  ClassRecord* mutableClass = &mutableParagraphStyleClass();
  addInstanceMethod(mutableClass, "setAlignment:", "v@:q",
                    [](ct::ParagraphStyleObject* self, int64_t alignment) { self->alignment = alignment; });
  addInstanceMethod(mutableClass, "setLineHeightMultiple:", "v@:d",
                    [](ct::ParagraphStyleObject* self, double multiple) { self->lineHeightMultiple = multiple; });
}

}  // namespace

void registerFontClasses() {
  ct::registerTextClasses();
  registerFontManagerClass();
  registerParagraphStyleClasses();
}

}  // namespace native
