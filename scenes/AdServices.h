#pragma once
// The app's services as the scenes set them up: the ad controller with its consent manager and
// the analytics manager on one object that survives scene loads, the "Loading ad" overlay, and
// the native-ad canvas with the native-ad panel and the house ad. The ad units and test mode come
// from the build's ad configuration. Whichever scene comes first builds them; a later scene
// builds none.
namespace trilane {

void BuildAdServices();

}  // namespace trilane
