// A count graph that stands (the figures of the queue of voters find their
// columns through it) without being drawn, its three columns at the
// rectangles a test gives, not where its own layout would put them.
#pragma once

#include <cstdint>

#include "GUI_ResultsGraph.h"
#include "PlainTypes.h"

namespace electiontest {

class StandingGraph {
 public:
  explicit StandingGraph(const RECT (&columns)[GUI_ResultsGraph::kColumnCount]) {
    for (int32_t c = 0; c < GUI_ResultsGraph::kColumnCount; ++c) {
      GUI_ElectionColumn* column = new GUI_ElectionColumn("", GUI_ResultsGraph::kBarTexture,
                                                          GUI_ResultsGraph::kColumnColours[c]);
      graph_.AddChild(column);
      graph_.PColumns[c] = column;
      const RECT& r = columns[c];
      column->SetPosition(static_cast<float>(r.left), static_cast<float>(r.top),
                          static_cast<float>(r.right), static_cast<float>(r.bottom));
    }
  }

 private:
  GUI_ResultsGraph graph_;
};

}  // namespace electiontest
