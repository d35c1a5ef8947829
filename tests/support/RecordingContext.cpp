/*
 * Observes a bitmap context, stores a copy of each call reported to it and turns the stored calls
 * into text lines on request. The constructor registers the object as observer and the destructor
 * withdraws it; in between, contextCalled appends to calls_, which the log, filter and count
 * methods read. describe builds a line from the word for the kind plus the fields that kind uses,
 * with small helpers that each put a space before their values.
 */
#include "tests/support/RecordingContext.h"

#include <QImage>
#include <cmath>
#include <stdexcept>

#include "platform/coregraphics/CGBitmap.h"
#include "platform/framework/Variant.h"

namespace testing_support {

namespace {

using Kind = coregraphics::ContextCall::Kind;

// Rounded to 4 decimals, so that single-precision geometry reads plainly.
std::string number(double v) {
  // Infinities and NaN skip the rounding and go to the formatter as they are.
  if (!std::isfinite(v)) return framework::formatDouble(v);
  const double rounded = std::round(v * 10000) / 10000;
  // A small negative value such as -0.00001 rounds to minus zero; this turns it into plain zero,
  // so no stray sign reaches the log.
  return framework::formatDouble(rounded == 0 ? 0.0 : rounded);
}

std::string numbers(std::initializer_list<double> values) {
  std::string text;
  for (double v : values) text += " " + number(v);
  return text;
}

std::string rectText(const coregraphics::CGRect& r) {
  // A null rectangle has an infinite origin, and so prints as one word instead of four numbers.
  if (!std::isfinite(r.origin.x) || !std::isfinite(r.origin.y)) return " null";
  return numbers({r.origin.x, r.origin.y, r.size.width, r.size.height});
}

std::string colorText(const QColor& c) { return " " + c.name(QColor::HexArgb).toStdString(); }

std::string pointsText(const std::vector<coregraphics::CGPoint>& points) {
  std::string text;
  for (const auto& p : points) text += numbers({p.x, p.y});
  return text;
}

const char* wordOf(Kind kind) {
  // With no default case, a compiler can warn when a new kind has no word here. The "?" below is
  // for values outside the enumeration.
  switch (kind) {
    case Kind::SaveGState: return "save";
    case Kind::RestoreGState: return "restore";
    case Kind::ChangeCTM: return "ctm";
    case Kind::SetAlpha: return "alpha";
    case Kind::SetBlendMode: return "blend";
    case Kind::SetShadow: return "shadow";
    case Kind::ClearShadow: return "clearShadow";
    case Kind::BeginLayer: return "beginLayer";
    case Kind::EndLayer: return "endLayer";
    case Kind::BeginPath: return "beginPath";
    case Kind::MoveToPoint: return "moveTo";
    case Kind::AddLineToPoint: return "lineTo";
    case Kind::AddQuadCurveToPoint: return "quadTo";
    case Kind::AddCurveToPoint: return "curveTo";
    case Kind::AddArcToPoint: return "arcTo";
    case Kind::AddRect: return "addRect";
    case Kind::AddEllipse: return "addEllipse";
    case Kind::AddPath: return "addPath";
    case Kind::ClosePath: return "closePath";
    case Kind::FillPath: return "fillPath";
    case Kind::EOFillPath: return "eoFillPath";
    case Kind::StrokePath: return "strokePath";
    case Kind::Clip: return "clip";
    case Kind::EOClip: return "eoClip";
    case Kind::ClipToRect: return "clipToRect";
    case Kind::ClipToMask: return "clipToMask";
    case Kind::FillRect: return "fillRect";
    case Kind::StrokeRect: return "strokeRect";
    case Kind::FillEllipse: return "fillEllipse";
    case Kind::StrokeEllipse: return "strokeEllipse";
    case Kind::ClearRect: return "clearRect";
    case Kind::DrawImage: return "drawImage";
    case Kind::DrawTiledImage: return "drawTiledImage";
  }
  return "?";
}

}  // namespace

// A kind that needs more than its word must have a case here; the default prints the word alone,
// as for "save" or "closePath".
std::string describe(const coregraphics::ContextCall& call) {
  std::string line = wordOf(call.kind);
  switch (call.kind) {
    case Kind::ChangeCTM: {
      const auto& m = call.ctm;
      return line + numbers({m.a, m.b, m.c, m.d, m.tx, m.ty});
    }
    case Kind::SetAlpha: return line + numbers({call.value});
    // The blend mode is written as its enumeration number.
    case Kind::SetBlendMode: return line + numbers({double(call.mode)});
    case Kind::SetShadow:
      return line + numbers({call.offset.width, call.offset.height}) + " blur" + numbers({call.value}) +
             colorText(call.color);
    // A layer without bounds carries a non-finite origin and prints the bare word, not "null".
    case Kind::BeginLayer: return std::isfinite(call.rect.origin.x) ? line + rectText(call.rect) : line;
    case Kind::MoveToPoint:
    case Kind::AddLineToPoint:
    case Kind::AddQuadCurveToPoint:
    case Kind::AddCurveToPoint:
    case Kind::AddArcToPoint: return line + pointsText(call.points);
    case Kind::AddRect:
    case Kind::AddEllipse:
    case Kind::AddPath:
    case Kind::Clip:
    case Kind::EOClip:
    case Kind::ClipToRect:
    case Kind::ClipToMask:
    case Kind::ClearRect:
    case Kind::DrawImage:
    case Kind::DrawTiledImage: return line + rectText(call.rect);
    case Kind::FillPath:
    case Kind::EOFillPath:
    case Kind::FillRect:
    case Kind::FillEllipse: return line + rectText(call.rect) + colorText(call.color);
    case Kind::StrokePath:
    case Kind::StrokeRect:
    case Kind::StrokeEllipse:
      return line + rectText(call.rect) + " width" + numbers({call.lineWidth}) + colorText(call.color);
    default: return line;
  }
}

RecordingContext::RecordingContext(int width, int height) : width_(width), height_(height) {
  // Calls made while the context is being created are not recorded, because the observer is set
  // afterwards.
  context_ = CoreGraphics::createContext(width, height, RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  if (!context_ || !context_->ID()) throw std::runtime_error("RecordingContext: no bitmap context");
  context_->ID()->setObserver(this);
}

// The context holds a bare pointer to this object, so it is cleared first; drawing on a context
// kept elsewhere would otherwise reach a destroyed observer.
RecordingContext::~RecordingContext() {
  if (context_ && context_->ID()) context_->ID()->setObserver(nullptr);
}

void RecordingContext::flip() { context_->flipContextCoords(); }

void RecordingContext::contextCalled(const coregraphics::ContextObject&, const coregraphics::ContextCall& call) {
  // Stored as raw calls, so callsOf can return full-precision values while the log rounds them.
  calls_.push_back(call);
}

std::vector<std::string> RecordingContext::log() const {
  std::vector<std::string> lines;
  for (const auto& call : calls_) lines.push_back(describe(call));
  return lines;
}

std::vector<std::string> RecordingContext::log(const std::string& word) const {
  std::vector<std::string> lines;
  for (const auto& call : calls_) {
    const std::string line = describe(call);
    // The space makes the match end at a word: "clip" finds "clip 0 0 10 10" but not "clipToRect 0
    // 0 10 10". Leading arguments may be part of the word given.
    if (line == word || line.rfind(word + " ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

std::vector<coregraphics::ContextCall> RecordingContext::callsOf(Kind kind) const {
  std::vector<coregraphics::ContextCall> found;
  for (const auto& call : calls_)
    if (call.kind == kind) found.push_back(call);
  return found;
}

size_t RecordingContext::count(Kind kind) const { return callsOf(kind).size(); }

// Both counts become int before the subtraction, so one save and two restores give -1 instead of
// wrapping round. After clear(), saves made earlier no longer count.
int RecordingContext::openSaves() const { return int(count(Kind::SaveGState)) - int(count(Kind::RestoreGState)); }

QColor RecordingContext::pixel(int x, int y) const {
  // QImage undoes the premultiplication in pixelColor; a position outside the bitmap gives an
  // invalid colour.
  return coregraphics::CGBitmapContextPeekQImage(context_->ID()).pixelColor(x, y);
}

}  // namespace testing_support
