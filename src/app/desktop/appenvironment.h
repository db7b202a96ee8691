// What the program sets up before its application object exists.
#pragma once

// The viewer draws everything with the raster engine and never uses OpenGL, but on X11 Qt
// loads the whole GL stack (GLX, the driver, often a software rasteriser) when it creates the
// first window: about a third of the start-up time and half of the memory. This turns that
// off unless the user chose a GL integration through QT_XCB_GL_INTEGRATION; other platforms
// do not read the variable.
void prepareApplicationEnvironment();
