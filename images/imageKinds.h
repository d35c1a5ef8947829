#pragma once
// The image library's one init call: fills the card model's image table
// with the image side's answers, so the model reaches image references
// (their identifier, location, file, counting and the registry lookup) and
// the image elements without linking this library, and registers the
// makers of the clip-art and photo elements with the element factory.
// Called once at start-up (and by the tests that need it); calling it
// again changes nothing.
namespace pageLayout {

void registerImageKinds();

}  // namespace pageLayout
