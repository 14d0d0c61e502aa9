#pragma once
// The Qt platform a program without windows draws on (the command line's PDF
// report): it needs the system's fonts but no screen.

namespace vx::os {

// The name of Qt's platform plugin for drawing without a screen: on Linux the
// offscreen one, which finds the fonts through fontconfig; on Windows the
// system's own, which needs no display either and is the one that reads the
// installed fonts (the offscreen plugin there looks for fonts beside Qt,
// finds none and draws pages without text; nor is it shipped).
const char* drawingPlatform();

} // namespace vx::os
