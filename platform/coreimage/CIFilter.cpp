/*
 * Implements filters as rows of one table: a name, typed inputs with starting values, the images
 * that must be present, and a function that builds the output image. A CIFilter points to its row
 * and keeps its current input values in a map, which setDefaults() fills and setValue() changes
 * after checking key and kind. Asking for the output wraps that map in an Inputs reader and runs
 * the row's function. The output is built anew each time from the values held then. Adding a
 * filter therefore means adding a row, with the keys its function reads listed among its inputs.
 */
#include "platform/coreimage/CIFilter.h"

#include <cfloat>
#include <functional>
#include <vector>

#include "platform/coreimage/CIColor.h"
#include "platform/coreimage/CIFilterImages.h"
#include "platform/coreimage/CIVector.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/NativeException.h"

namespace cg = coregraphics;
using native::Arguments;
using native::ClassRecord;
using native::SEL;
using native::Value;

namespace coreimage {

namespace {

enum class Kind { Image, Number, Vector, Color };

// `initial` must fit the kind, since initialValue() reads one element for a number and four for a
// colour without checking. Images leave it empty.
struct InputSpec {
  const char* key;
  Kind kind;
  std::vector<float> initial;  // a number, a vector's or a colour's components
};

// The inputs of one filter while its output is made.
class Inputs {
 public:
  // Keeps a reference, not a copy, so the map must outlive this reader; makeOutputImage() uses it
  // within one call.
  explicit Inputs(const std::map<std::string, Value>& values) : values_(values) {}
  // Null when the key is unset, nil or holds another class.
  CIImage* image(const std::string& key) const { return at(key).objectAs<CIImage>(); }
  double number(const std::string& key) const {
    const Value& v = at(key);
    // An object is asked for its doubleValue by message, while a plain number is read directly.
    // isKind() admits both forms.
    if (v.object()) return native::sendMessage(v, "doubleValue").doubleValue();
    return v.doubleValue();
  }
  std::vector<float> vector(const std::string& key) const {
    auto* v = at(key).objectAs<CIVector>();
    return v ? v->values() : std::vector<float>();
  }
  // A component beyond the vector's end reads as 0, so a one-element inputCenter {150} gives 150,
  // 0, and a nil vector gives zeros throughout.
  float vectorAt(const std::string& key, size_t i) const {
    const std::vector<float> v = vector(key);
    return i < v.size() ? v[i] : 0.0f;
  }
  Color4 color(const std::string& key) const {
    auto* c = at(key).objectAs<CIColor>();
    // A colour set to nil reads as transparent black, not as the input's starting colour.
    return c ? c->components() : Color4{0, 0, 0, 0};
  }

 private:
  const Value& at(const std::string& key) const {
    // Static because at() returns a reference, which must stay valid after the call for a key that
    // is not in the map.
    static const Value none;
    const auto found = values_.find(key);
    return found == values_.end() ? none : found->second;
  }
  const std::map<std::string, Value>& values_;
};

using Maker = std::function<CIImage*(const Inputs&)>;

}  // namespace

// Stands outside the unnamed namespace because CIFilter's constructor takes a pointer to this
// type.
struct FilterDefinition {
  std::string name;
  std::vector<InputSpec> inputs;
  // Keys that must hold an image before `make` runs. This lets the makers pass image() on without
  // testing for null.
  std::vector<std::string> requiredImages;
  Maker make;
};

namespace {

const InputSpec kImage{"inputImage", Kind::Image, {}};
const InputSpec kBackground{"inputBackgroundImage", Kind::Image, {}};

// The meaning of `values` depends on `kind` and on position alone, so a maker must list them in
// the order ColorFilterImage expects.
CIImage* colorFilter(const Inputs& in, ColorFilterImage::Kind kind, std::vector<float> values) {
  return new ColorFilterImage(in.image("inputImage"), kind, std::move(values));
}

FilterDefinition blendMode(const char* name, cg::CGBlendMode mode) {
  // Both images are required, so a blend with no background yields no output. `mode` is captured
  // by value because the maker outlives this call.
  return {name, {kImage, kBackground}, {"inputImage", "inputBackgroundImage"}, [mode](const Inputs& in) -> CIImage* {
            return new BlendImage(in.image("inputImage"), in.image("inputBackgroundImage"), mode);
          }};
}

std::vector<float> concatenated(std::initializer_list<std::vector<float>> parts) {
  std::vector<float> all;
  for (const std::vector<float>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Linearises the colour and turns the array into a vector, so that concatenated() can join it with
// other parameters.
std::vector<float> linearColor(const Color4& c) {
  const Color4 l = linearised(c);
  return {l.begin(), l.end()};
}

ScreenImage::Settings screenSettings(const Inputs& in, bool cmyk) {
  ScreenImage::Settings s;
  s.center[0] = in.vectorAt("inputCenter", 0);
  s.center[1] = in.vectorAt("inputCenter", 1);
  s.angle = in.number("inputAngle");
  s.width = in.number("inputWidth");
  s.sharpness = in.number("inputSharpness");
  s.cmyk = cmyk;
  // CIDotScreen declares neither inputGCR nor inputUCR; reading them there would overwrite the
  // Settings defaults with values from unset keys.
  if (cmyk) {
    s.gcr = in.number("inputGCR");
    s.ucr = in.number("inputUCR");
  }
  return s;
}

std::vector<FilterDefinition> makeDefinitions() {
  using K = ColorFilterImage::Kind;
  // A quarter of FLT_MAX keeps the default crop finite: the side 2 x huge is half of FLT_MAX, and
  // the far edge, -huge + 2 x huge, is huge again.
  const float huge = FLT_MAX / 4;
  std::vector<FilterDefinition> all = {
      {"CIAffineClamp",
       {kImage, {"inputTransform", Kind::Vector, {1, 0, 0, 1, 0, 0}}},
       {"inputImage"},
       [](const Inputs& in) -> CIImage* {
         // The comparison is exact and includes the length. A vector set to nil reads as empty,
         // differs from the identity and raises too.
         const std::vector<float> t = in.vector("inputTransform");
         const std::vector<float> identity{1, 0, 0, 1, 0, 0};
         if (t != identity)
           native::raiseNativeException(native::kNSInvalidArgumentException,
                                        "CIAffineClamp: only the identity transform is supported");
         return new ClampImage(in.image("inputImage"));
       }},
      {"CIGaussianBlur",
       {kImage, {"inputRadius", Kind::Number, {10}}},
       {"inputImage"},
       [](const Inputs& in) -> CIImage* { return new BlurImage(in.image("inputImage"), in.number("inputRadius")); }},
      {"CICrop",
       {kImage, {"inputRectangle", Kind::Vector, {-huge, -huge, 2 * huge, 2 * huge}}},
       {"inputImage"},
       [](const Inputs& in) -> CIImage* {
         const std::vector<float> r = in.vector("inputRectangle");
         return new CropImage(in.image("inputImage"),
                              cg::CGRectMake(in.vectorAt("inputRectangle", 0), in.vectorAt("inputRectangle", 1),
                                             in.vectorAt("inputRectangle", 2), in.vectorAt("inputRectangle", 3)));
       }},
      {"CIConstantColorGenerator",
       {{"inputColor", Kind::Color, {1, 0, 0, 1}}},
       {},
       [](const Inputs& in) -> CIImage* { return new ConstantImage(in.color("inputColor")); }},
      {"CILinearGradient",
       {{"inputPoint0", Kind::Vector, {0, 0}},
        {"inputPoint1", Kind::Vector, {200, 200}},
        {"inputColor0", Kind::Color, {1, 1, 1, 1}},
        {"inputColor1", Kind::Color, {0, 0, 0, 1}}},
       {},
       [](const Inputs& in) -> CIImage* {
         // A point with one component gets y = 0 from vectorAt().
         const float p0[2] = {in.vectorAt("inputPoint0", 0), in.vectorAt("inputPoint0", 1)};
         const float p1[2] = {in.vectorAt("inputPoint1", 0), in.vectorAt("inputPoint1", 1)};
         return new GradientImage(p0, p1, in.color("inputColor0"), in.color("inputColor1"));
       }},
      {"CIColorMatrix",
       {kImage,
        {"inputRVector", Kind::Vector, {1, 0, 0, 0}},
        {"inputGVector", Kind::Vector, {0, 1, 0, 0}},
        {"inputBVector", Kind::Vector, {0, 0, 1, 0}},
        {"inputAVector", Kind::Vector, {0, 0, 0, 1}},
        {"inputBiasVector", Kind::Vector, {0, 0, 0, 0}}},
       {"inputImage"},
       [](const Inputs& in) -> CIImage* {
         // Packs twenty floats, four for each key in the order listed: the green row starts at
         // index 4 and the bias at index 16. Short vectors are filled with zeros, which keeps
         // these positions fixed.
         std::vector<float> values;
         for (const char* key : {"inputRVector", "inputGVector", "inputBVector", "inputAVector", "inputBiasVector"})
           for (size_t i = 0; i < 4; ++i) values.push_back(in.vectorAt(key, i));
         return colorFilter(in, K::Matrix, values);
       }},
      {"CIColorClamp",
       {kImage, {"inputMinComponents", Kind::Vector, {0, 0, 0, 0}}, {"inputMaxComponents", Kind::Vector, {1, 1, 1, 1}}},
       {"inputImage"},
       [](const Inputs& in) -> CIImage* {
         // Eight floats, the four minimums first, so the maximum for red is at index 4.
         std::vector<float> values;
         for (const char* key : {"inputMinComponents", "inputMaxComponents"})
           for (size_t i = 0; i < 4; ++i) values.push_back(in.vectorAt(key, i));
         return colorFilter(in, K::Clamp, values);
       }},
      {"CIColorInvert", {kImage}, {"inputImage"}, [](const Inputs& in) { return colorFilter(in, K::Invert, {}); }},
      {"CIColorControls",
       {kImage,
        {"inputSaturation", Kind::Number, {1}},
        {"inputBrightness", Kind::Number, {0}},
        {"inputContrast", Kind::Number, {1}}},
       {"inputImage"},
       [](const Inputs& in) {
         // The order is saturation, brightness, contrast.
         return colorFilter(in, K::Controls,
                            {float(in.number("inputSaturation")), float(in.number("inputBrightness")),
                             float(in.number("inputContrast"))});
       }},
      {"CIExposureAdjust",
       {kImage, {"inputEV", Kind::Number, {0.5f}}},
       {"inputImage"},
       [](const Inputs& in) { return colorFilter(in, K::Exposure, {float(in.number("inputEV"))}); }},
      {"CIGammaAdjust",
       {kImage, {"inputPower", Kind::Number, {0.75f}}},
       {"inputImage"},
       [](const Inputs& in) { return colorFilter(in, K::Gamma, {float(in.number("inputPower"))}); }},
      {"CIColorMonochrome",
       {kImage, {"inputColor", Kind::Color, {0.6f, 0.45f, 0.3f, 1}}, {"inputIntensity", Kind::Number, {1}}},
       {"inputImage"},
       [](const Inputs& in) {
         // Four linear colour components come first, which puts the intensity at index 4.
         return colorFilter(in, K::Monochrome,
                            concatenated({linearColor(in.color("inputColor")), {float(in.number("inputIntensity"))}}));
       }},
      {"CISepiaTone",
       {kImage, {"inputIntensity", Kind::Number, {1}}},
       {"inputImage"},
       [](const Inputs& in) { return colorFilter(in, K::Sepia, {float(in.number("inputIntensity"))}); }},
      {"CIFalseColor",
       {kImage, {"inputColor0", Kind::Color, {0.3f, 0, 0, 1}}, {"inputColor1", Kind::Color, {1, 0.9f, 0.8f, 1}}},
       {"inputImage"},
       [](const Inputs& in) {
         // Two linear colours end to end: inputColor0 at indices 0 to 3, inputColor1 at 4 to 7.
         return colorFilter(in, K::FalseColor,
                            concatenated({linearColor(in.color("inputColor0")), linearColor(in.color("inputColor1"))}));
       }},
      {"CIVibrance",
       {kImage, {"inputAmount", Kind::Number, {0}}},
       {"inputImage"},
       [](const Inputs& in) { return colorFilter(in, K::Vibrance, {float(in.number("inputAmount"))}); }},
      {"CIBlendWithMask",
       {kImage, kBackground, {"inputMaskImage", Kind::Image, {}}},
       {"inputImage", "inputBackgroundImage", "inputMaskImage"},
       [](const Inputs& in) -> CIImage* {
         return new MaskBlendImage(in.image("inputImage"), in.image("inputBackgroundImage"),
                                   in.image("inputMaskImage"));
       }},
      {"CICMYKHalftone",
       {kImage,
        {"inputCenter", Kind::Vector, {150, 150}},
        {"inputWidth", Kind::Number, {6}},
        {"inputAngle", Kind::Number, {0}},
        {"inputSharpness", Kind::Number, {0.7f}},
        {"inputGCR", Kind::Number, {1}},
        {"inputUCR", Kind::Number, {0.5f}}},
       {"inputImage"},
       [](const Inputs& in) -> CIImage* { return new ScreenImage(in.image("inputImage"), screenSettings(in, true)); }},
      {"CIDotScreen",
       {kImage,
        {"inputCenter", Kind::Vector, {150, 150}},
        {"inputAngle", Kind::Number, {0}},
        {"inputWidth", Kind::Number, {6}},
        {"inputSharpness", Kind::Number, {0.7f}}},
       {"inputImage"},
       [](const Inputs& in) -> CIImage* { return new ScreenImage(in.image("inputImage"), screenSettings(in, false)); }},
      blendMode("CIScreenBlendMode", cg::kCGBlendModeScreen),
      blendMode("CIOverlayBlendMode", cg::kCGBlendModeOverlay),
      blendMode("CIColorDodgeBlendMode", cg::kCGBlendModeColorDodge),
      blendMode("CIMultiplyBlendMode", cg::kCGBlendModeMultiply),
      blendMode("CISoftLightBlendMode", cg::kCGBlendModeSoftLight),
      blendMode("CILuminosityBlendMode", cg::kCGBlendModeLuminosity),
      blendMode("CIColorBlendMode", cg::kCGBlendModeColor),
  };
  return all;
}

const FilterDefinition* definitionNamed(const std::string& name) {
  // Built on the first lookup and never changed afterwards. Filters keep pointers to its elements,
  // so the vector must not grow or be rebuilt while the program runs.
  static const std::vector<FilterDefinition> definitions = makeDefinitions();
  for (const FilterDefinition& d : definitions)
    if (d.name == name) return &d;
  return nullptr;
}

const InputSpec* specOf(const FilterDefinition& definition, const std::string& key) {
  for (const InputSpec& spec : definition.inputs)
    if (key == spec.key) return &spec;
  return nullptr;
}

// Object kinds accept nil, which is how a caller clears an input; CIImage, CIVector and CIColor
// are otherwise required by class. setValue() relies on this check, because the typed readers in
// Inputs turn a wrong class into null, empty or zero values without an error.
bool isKind(const Value& value, Kind kind) {
  switch (kind) {
    case Kind::Image: return value.isNil() || value.objectAs<CIImage>();
    case Kind::Vector: return value.isNil() || value.objectAs<CIVector>();
    case Kind::Color: return value.isNil() || value.objectAs<CIColor>();
    case Kind::Number:
      // An object qualifies as a number by answering doubleValue, the message Inputs::number()
      // later sends. Plain values qualify by their tag.
      if (value.object()) return native::respondsToSelector(value, native::selectorNamed("doubleValue"));
      return value.tag() == Value::Tag::Double || value.tag() == Value::Tag::Float ||
             value.tag() == Value::Tag::Int32 || value.tag() == Value::Tag::Int64 || value.tag() == Value::Tag::Boolean;
  }
  return false;
}

// For vectors and colours the returned Value carries the reference from `new`, which the caller
// has to release once it has stored the value.
Value initialValue(const InputSpec& spec) {
  switch (spec.kind) {
    case Kind::Number: return Value(double(spec.initial[0]));
    case Kind::Vector: return Value(new CIVector(spec.initial));
    case Kind::Color: return Value(new CIColor(spec.initial[0], spec.initial[1], spec.initial[2], spec.initial[3]));
    case Kind::Image: break;
  }
  return Value();
}

}  // namespace

// The defaults are stored at once, so a new filter needs just its images. With a null definition
// setDefaults() does nothing and the filter has no inputs.
CIFilter::CIFilter(const FilterDefinition* definition) : native::Object(&classRecord()), definition_(definition) {
  setDefaults();
}

// Releases the one reference that store() took for each object still held.
CIFilter::~CIFilter() {
  for (auto& entry : inputs_)
    if (entry.second.object()) entry.second.object()->release();
}

ClassRecord& CIFilter::classRecord() {
  static ClassRecord record{"CIFilter"};
  return record;
}

// Null for a name not in the table. The caller owns the new filter.
CIFilter* CIFilter::make(const std::string& name) {
  const FilterDefinition* definition = definitionNamed(name);
  return definition ? new CIFilter(definition) : nullptr;
}

const std::string& CIFilter::name() const {
  // Static because the name is returned by reference, and a filter without a definition has no
  // string of its own to refer to.
  static const std::string none;
  return definition_ ? definition_->name : none;
}

// The one place where inputs change hands: the map holds one reference to each object in it.
// Callers check key and kind beforehand, since nothing is checked here.
void CIFilter::store(const std::string& key, const Value& value) {
  // Retain comes before release so that storing the object already in the slot is harmless; the
  // other way round, its last reference could go before it is stored again.
  if (value.object()) value.object()->retain();
  // A key seen for the first time gets a nil slot, so there is nothing to release.
  Value& slot = inputs_[key];
  if (slot.object()) slot.object()->release();
  slot = value;
}

// Puts back the starting value of every non-image input, also over values set since: a blur radius
// changed to 3 returns to 10.
void CIFilter::setDefaults() {
  if (!definition_) return;
  for (const InputSpec& spec : definition_->inputs) {
    if (spec.kind == Kind::Image) continue;  // images stay as they were set
    Value made = initialValue(spec);
    store(spec.key, made);
    // Drops the creating reference. The object had one from `new` and a second from store(), and
    // the one that remains belongs to the map.
    if (made.object()) made.object()->release();
  }
}

// The key is tested first, then the kind, and the value is stored last, so a call that raises
// leaves the inputs as they were. The kind check dereferences `spec` and so depends on the first
// exception having left the method.
void CIFilter::setValue(const std::string& key, const Value& value) {
  const InputSpec* spec = definition_ ? specOf(*definition_, key) : nullptr;
  if (!spec)
    native::raiseNativeException("NSUnknownKeyException", "[<CIFilter " + name() +
                                                              "> setValue:forUndefinedKey:]: this class is not key "
                                                              "value coding-compliant for the key " +
                                                              key + ".");
  if (!isKind(value, spec->kind))
    native::raiseNativeException(
        native::kNSInvalidArgumentException,
        "-[CIFilter setValue:forKey:]: the value for " + key + " of " + name() + " is of the wrong kind");
  store(key, value);
}

Value CIFilter::valueForKey(const std::string& key) const {
  // The definition decides whether a key is known, not the map, so an image input that was never
  // set is a valid key and answers nil.
  if (!definition_ || !specOf(*definition_, key))
    native::raiseNativeException("NSUnknownKeyException", "[<CIFilter " + name() +
                                                              "> valueForUndefinedKey:]: this class is not key value "
                                                              "coding-compliant for the key " +
                                                              key + ".");
  const auto found = inputs_.find(key);
  return found == inputs_.end() ? Value() : found->second;
}

// Null without a definition or while a required image is unset or nil. Otherwise the result is a
// new object owned by the caller, so two calls give two images.
native::Object* CIFilter::makeOutputImage() const {
  if (!definition_) return nullptr;
  const Inputs in(inputs_);
  for (const std::string& key : definition_->requiredImages)
    if (!in.image(key)) return nullptr;
  return definition_->make(in);
}

void registerFilterClass() {
  // A filter from this maker has no definition: its name is empty, its output is null, and setting
  // or reading a key raises.
  ClassRecord* cls = native::registerClass(CIFilter::classRecord(), "NSObject", [] { return new CIFilter(nullptr); });
  native::addClassMethod(cls, "filterWithName:", "@#:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    const std::string name = native::stringArgument(args.empty() ? Value() : args[0], cmd);
    CIFilter* made = CIFilter::make(name);
    // An unknown filter name is answered with nil, not with an exception.
    return made ? Value(native::autoreleased(made)) : Value();
  });
  native::addInstanceMethod(cls, "setDefaults", "v@:", [](CIFilter* self) { self->setDefaults(); });
  native::addInstanceMethod(cls, "setValue:forKey:", "v@:@@", [](const Value& self, SEL cmd, const Arguments& args) {
    auto* filter = self.objectAs<CIFilter>();
    if (!filter) native::detail::raiseWrongReceiver(cmd, self);
    // The message passes the value first and the key second, the reverse of CIFilter::setValue(),
    // hence the swapped indices.
    filter->setValue(native::stringArgument(args.size() > 1 ? args[1] : Value(), cmd),
                     args.empty() ? Value() : args[0]);
    return Value();
  });
  native::addInstanceMethod(cls, "valueForKey:", "@@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    auto* filter = self.objectAs<CIFilter>();
    if (!filter) native::detail::raiseWrongReceiver(cmd, self);
    return filter->valueForKey(native::stringArgument(args.empty() ? Value() : args[0], cmd));
  });
  native::addInstanceMethod(cls, "outputImage", "@@:", [](CIFilter* self) -> Value {
    native::Object* made = self->makeOutputImage();
    // Autorelease passes on the reference that makeOutputImage() leaves to its caller, so whoever
    // reads outputImage must retain the image to keep it.
    return made ? Value(native::autoreleased(made)) : Value();
  });
  native::addInstanceMethod(cls, "name", "@@:", [](CIFilter* self) { return native::makeString(self->name()); });
}

}  // namespace coreimage
