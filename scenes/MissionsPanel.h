#pragma once
// The missions popup: a shade over the screen, a panel with the title "MISSIONS", three rows
// (a mission each, or a row offering one more mission for a rewarded advertisement) and a
// close button. The row templates are built here and owned by the panel. Laid out for
// portrait phones from 9:16 to 9:19.5; the panel keeps its size, centred, and the shade covers
// the whole window, also beside the frame of a wide one.
namespace trilane {

class Button;
class MissionUI;
class PackagePictures;
class Transform;

// Builds the popup (hidden) under canvasRoot and returns its MissionUI; closeButton, when
// given, receives the close button.
MissionUI* BuildMissionsPanel(Transform* canvasRoot, Button** closeButton = nullptr,
                              PackagePictures* pictures = nullptr);

}  // namespace trilane
