// The pictures, style sheets, default settings and catalogues live in this static library;
// a linker keeps them only when something refers to them, so every user calls this once.
#pragma once

void initVarnelResources();
