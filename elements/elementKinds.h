#pragma once
// The element library's one init call: registers the makers of the element
// kinds this library holds with the card model's element factory, so that
// cards load them as their own classes. Called once at start-up (and by
// the tests that need the kinds); calling it again changes nothing.
namespace pageLayout {

void registerElementKinds();

}  // namespace pageLayout
