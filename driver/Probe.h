#pragma once

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace driver {

// Looks at one node of the running screen by tag path, for scripts and their traces.
// The path starts below the running screen layer, that is the running scene's first
// child: "4/3" is the child tagged 3 of the layer's child tagged 4.
class Probe {
  public:
    static engine::Node* find(const engine::Director& director, const std::vector<int>& tags);

    // The details of a probe trace line:
    //   4/3 image=btn_plag_3-1.png pos=(x,y) scale=(sx,sy) rot=r visible=1 opacity=255
    //   box=(x,y,w,h)
    // then, for a label, " text=" and its first line, and for a scroll view " offset=(x,y)",
    // its content offset (a table view adds " rows=IN_USE/COUNT"), for a slider
    // " value=v range=(min,max)", for a two-state button " state=i" (0: its first face);
    // or "4/9 missing". Text ends at its first line break. Position and box are
    // in the parent's space (GL, origin bottom left); the numbers are engine::formatNumber's
    // shortest round-trip form.
    static std::string details(const engine::Director& director, const std::vector<int>& tags);
    static std::string describe(const engine::Node& node);
};

}  // namespace driver
