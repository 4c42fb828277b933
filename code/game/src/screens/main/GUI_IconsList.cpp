#include "GUI_IconsList.h"

#include "GRandom.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_PolicyGroup.h"
#include "GUI_TopStrip.h"
#include "NonWindowsUtils.h"
#include "Utils.h"
#include "app_assert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// The point moved by the distance along the angle.
V2 Move(V2 point, float angle, float distance) {
  const float radians = angle * kDegreesToRadians;
  return {point.x + distance * std::sin(radians), point.y - distance * std::cos(radians)};
}

}  // namespace

// The centres of a set of icons side by side, so that thousands of points
// are measured against them without visiting the icons. An icon may stand
// in it more than once (a ring of one sector is its own neighbour); the
// nearest is the same.
class GUI_IconsList::CentreTable {
 public:
  // Square cells of this side bucket the centres; a search walks rings of
  // cells outwards from the point and stops once no cell further out can
  // hold anything nearer.
  static constexpr float kCell = 64.0f;
  // The grid covers the screen and this far around it; centres beyond go
  // into a list that every search reads in full.
  static constexpr float kMargin = 256.0f;

  CentreTable(int32_t width, int32_t height)
      : left_(-kMargin),
        top_(-kMargin),
        columns_(static_cast<int32_t>((static_cast<float>(width) + 2 * kMargin) / kCell) + 1),
        rows_(static_cast<int32_t>((static_cast<float>(height) + 2 * kMargin) / kCell) + 1),
        cells_(static_cast<size_t>(columns_ * rows_)) {}

  void Add(const std::vector<GUI_IconBase*>& icons) {
    for (const GUI_IconBase* icon : icons) {
      icons_.push_back(icon);
      xs_.push_back(0.0f);
      ys_.push_back(0.0f);
      cellOf_.push_back(kOut);
      Insert(icons_.size() - 1, Centre(icon));
    }
  }
  // The entry of the icon, looked for from `guess` on first.
  size_t IndexOf(const GUI_IconBase* icon, size_t guess) const {
    if (guess < icons_.size() && icons_[guess] == icon) return guess;
    for (size_t i = 0; i < icons_.size(); ++i)
      if (icons_[i] == icon) return i;
    return icons_.size();
  }
  // The entry out of every search, until Update.
  void Hide(size_t entry) {
    if (entry < icons_.size()) Remove(entry);
  }
  // The entry at its icon's rectangle's centre again.
  void Update(size_t entry) {
    if (entry >= icons_.size()) return;
    Remove(entry);
    Insert(entry, Centre(icons_[entry]));
  }
  // The smallest squared distance from the point, from kFarSq; once it is
  // at or below floor, that value is returned at once.
  float Nearest(V2 point, float floor) const {
    float nearest = kFarSq;
    Walk(point, &nearest, [&](size_t entry) {
      nearest = std::min(nearest, SquaredDistance(point, entry));
      return nearest > floor;
    });
    return nearest;
  }
  // The two nearest entries and their squared distances, each from kFarSq
  // and `none`; ties keep the entry met first.
  void TwoNearest(V2 point, size_t none, float* first, size_t* firstEntry, float* second,
                  size_t* secondEntry) const {
    *first = *second = kFarSq;
    *firstEntry = *secondEntry = none;
    Walk(point, second, [&](size_t entry) {
      const float distance = SquaredDistance(point, entry);
      if (distance < *first) {
        *second = *first;
        *secondEntry = *firstEntry;
        *first = distance;
        *firstEntry = entry;
      } else if (distance < *second) {
        *second = distance;
        *secondEntry = entry;
      }
      return true;
    });
  }
  // As GetDistSq measures, written here so that it runs inline.
  float SquaredDistance(V2 point, size_t entry) const {
    const float dx = xs_[entry] - point.x;
    const float dy = ys_[entry] - point.y;
    return dx * dx + dy * dy;
  }

 private:
  static constexpr size_t kOut = SIZE_MAX;
  static constexpr size_t kNowhere = SIZE_MAX - 1;

  // Hands visit every entry that may lie nearer than *bound, the cells in
  // rings outwards from the point's, until visit answers false or no cell
  // further out can hold anything nearer than *bound (which visit may
  // lower as it goes).
  template <class Visit>
  void Walk(V2 point, const float* bound, Visit visit) const {
    for (size_t entry : outside_)
      if (!visit(entry)) return;
    const int32_t column = Column(point.x);
    const int32_t row = Row(point.y);
    const int32_t rings = std::max(columns_, rows_) + std::abs(column) + std::abs(row);
    for (int32_t ring = 0; ring <= rings; ++ring) {
      // Whatever lies in this ring is at least ring - 1 whole cells away.
      const float gap = static_cast<float>(ring - 1) * kCell;
      if (ring > 1 && gap * gap >= *bound) return;
      for (int32_t r = row - ring; r <= row + ring; ++r) {
        if (r < 0 || r >= rows_) continue;
        const bool edge = r == row - ring || r == row + ring;
        for (int32_t c = column - ring; c <= column + ring; c += edge ? 1 : 2 * ring) {
          if (c >= 0 && c < columns_)
            for (size_t entry : cells_[static_cast<size_t>(r * columns_ + c)])
              if (!visit(entry)) return;
          if (ring == 0) break;
        }
      }
    }
  }
  int32_t Column(float x) const { return static_cast<int32_t>(std::floor((x - left_) / kCell)); }
  int32_t Row(float y) const { return static_cast<int32_t>(std::floor((y - top_) / kCell)); }
  void Insert(size_t entry, V2 centre) {
    xs_[entry] = centre.x;
    ys_[entry] = centre.y;
    const int32_t column = Column(centre.x);
    const int32_t row = Row(centre.y);
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) {
      cellOf_[entry] = kOut;
      outside_.push_back(entry);
      return;
    }
    cellOf_[entry] = static_cast<size_t>(row * columns_ + column);
    cells_[cellOf_[entry]].push_back(entry);
  }
  void Remove(size_t entry) {
    if (cellOf_[entry] == kNowhere) return;
    std::vector<size_t>& from = cellOf_[entry] == kOut ? outside_ : cells_[cellOf_[entry]];
    from.erase(std::find(from.begin(), from.end(), entry));
    cellOf_[entry] = kNowhere;
  }

  float left_;
  float top_;
  int32_t columns_;
  int32_t rows_;
  std::vector<std::vector<size_t>> cells_;
  std::vector<size_t> outside_;
  std::vector<const GUI_IconBase*> icons_;
  std::vector<float> xs_;
  std::vector<float> ys_;
  std::vector<size_t> cellOf_;
};

// Every candidate of a re-layout with its nearest and second-nearest icon
// (by squared distance, each at most kFarSq): an icon's separation at a
// candidate is the nearest unless that is the icon itself, then the second.
// When an icon moves only the candidates it was one of the two nearest to
// are measured again; the rest just meet it at its new place. The values
// are those a full measure gives, to the last bit.
class GUI_IconsList::CandidateField {
 public:
  static constexpr size_t kNone = SIZE_MAX;

  // The icons' entries in the table are their indices here.
  CandidateField(std::vector<V2> candidates, CentreTable icons)
      : candidates_(std::move(candidates)), icons_(std::move(icons)) {
    const size_t count = candidates_.size();
    first_.resize(count);
    second_.resize(count);
    firstIcon_.resize(count);
    secondIcon_.resize(count);
    for (size_t c = 0; c < count; ++c) Measure(c);
  }

  // The first candidate, in scan order, strictly farthest from every icon
  // but this one; (0, 0) when none is farther than 0.
  V2 Farthest(size_t icon) const {
    V2 chosen = {0.0f, 0.0f};
    float best = 0.0f;
    for (size_t c = 0; c < candidates_.size(); ++c) {
      const float separation = firstIcon_[c] == icon ? second_[c] : first_[c];
      if (separation > best) {
        best = separation;
        chosen = candidates_[c];
      }
    }
    return chosen;
  }

  // The icon stands at its rectangle's centre now.
  void Move(size_t icon) {
    icons_.Update(icon);
    for (size_t c = 0; c < candidates_.size(); ++c) {
      if (firstIcon_[c] == icon || secondIcon_[c] == icon) {
        Measure(c);
        continue;
      }
      const float distance = icons_.SquaredDistance(candidates_[c], icon);
      if (distance < first_[c]) {
        second_[c] = first_[c];
        secondIcon_[c] = firstIcon_[c];
        first_[c] = distance;
        firstIcon_[c] = icon;
      } else if (distance < second_[c]) {
        second_[c] = distance;
        secondIcon_[c] = icon;
      }
    }
  }

 private:
  void Measure(size_t c) {
    icons_.TwoNearest(candidates_[c], kNone, &first_[c], &firstIcon_[c], &second_[c],
                      &secondIcon_[c]);
  }

  std::vector<V2> candidates_;
  CentreTable icons_;
  std::vector<float> first_;
  std::vector<float> second_;
  std::vector<size_t> firstIcon_;
  std::vector<size_t> secondIcon_;
};

namespace {

float SquaredDistanceTo(V2 point, const GUI_IconBase* icon) {
  const V2 centre = GUI_IconsList::Centre(icon);
  return GetDistSq(point.x, point.y, centre.x, centre.y);
}

// The nearest icon of the list but the one given, from `nearest`.
float NearestIn(const std::vector<GUI_IconBase*>& icons, V2 point, const GUI_IconBase* icon,
                float nearest) {
  for (const GUI_IconBase* other : icons) {
    if (other == icon) continue;
    nearest = std::min(nearest, SquaredDistanceTo(point, other));
  }
  return nearest;
}

}  // namespace

GUI_IconsList::GUI_IconsList(GUI_PolicyGroup* sector) : PPolicyGroup(sector) {}

GUI_IconsList::~GUI_IconsList() = default;

V2 GUI_IconsList::ScreenCentre() const {
  return {static_cast<float>(screenWidth_ / 2), static_cast<float>(screenHeight_ / 2)};
}

V2 GUI_IconsList::GetPosition(float angle, float distance) const {
  return Move(ScreenCentre(), angle, distance);
}

int32_t GUI_IconsList::TopStripHeight() { return GUI_TopStrip::TOPSTRIPHEIGHT; }

bool GUI_IconsList::PosValid(V2 point) const {
  const float width = static_cast<float>(screenWidth_);
  const float height = static_cast<float>(screenHeight_);
  if (point.x < H || point.x > width - H) return false;
  if (point.y < H + static_cast<float>(TopStripHeight()) || point.y > height - H) return false;
  const POINT whole = {static_cast<int32_t>(point.x), static_cast<int32_t>(point.y)};
  const RECT peoples = GetPeoplesRect();
  return !PtInRect(&peoples, whole);
}

void GUI_IconsList::AngleBounds(float start, float end, float distance, float* first,
                                float* last) const {
  const V2 centre = ScreenCentre();
  const V2 inStart = Move(GetPosition(start, distance), start + 90.0f, H);
  const V2 inEnd = Move(GetPosition(end, distance), end - 90.0f, H);
  *first = AngleToObject(centre.x, centre.y, inStart.x, inStart.y);
  *last = AngleToObject(centre.x, centre.y, inEnd.x, inEnd.y);
}

bool GUI_IconsList::AngleValid(V2 point) const {
  const V2 centre = ScreenCentre();
  const float angle = AngleToObject(centre.x, centre.y, point.x, point.y);
  const float distance = GetDist(centre.x, centre.y, point.x, point.y);
  float first = 0.0f;
  float last = 0.0f;
  AngleBounds(StartAngle, EndAngle, distance, &first, &last);
  if (StartAngle <= EndAngle) return first <= angle && angle <= last;
  return angle <= last || angle >= first;
}

float GUI_IconsList::NewGetSeparation(V2 point, const GUI_IconBase* icon) const {
  TalmericAssert(PPrevious != nullptr, __FILE__, __LINE__, "PPrevious");
  TalmericAssert(PNext != nullptr, __FILE__, __LINE__, "PNext");
  float nearest = kFarSq;
  if (PPrevious) nearest = NearestIn(PPrevious->Icons, point, icon, nearest);
  nearest = NearestIn(Icons, point, icon, nearest);
  if (PNext) nearest = NearestIn(PNext->Icons, point, icon, nearest);
  return nearest;
}

// The candidates of a re-layout in scan order: the rings outwards, each
// from its first angle to its last, those inside the position test only.
std::vector<V2> GUI_IconsList::Candidates(float start, float end, int32_t reach) const {
  std::vector<V2> candidates;
  for (int32_t ring = kFirstRing; ring == kFirstRing || ring < reach; ring += kRingStep) {
    const float distance = static_cast<float>(ring);
    float first = 0.0f;
    float last = 0.0f;
    AngleBounds(start, end, distance, &first, &last);
    if (last < first) last += 360.0f;
    for (float angle = first; angle < last; angle += kAngleStep) {
      const V2 candidate = GetPosition(angle > 360.0f ? angle - 360.0f : angle, distance);
      if (PosValid(candidate)) candidates.push_back(candidate);
    }
  }
  return candidates;
}

// Every icon in turn takes the grid point farthest from those placed before
// it, so the layout of a map depends on nothing but its icons and screen.
// A candidate must beat the best so far, so one already known not to is
// left unmeasured: the choice is the one a full measure of each would make.
void GUI_IconsList::RepositionAllIcons(float start, float end) {
  start = GUI_PolicyGroup::NormaliseAngle(start);
  end = GUI_PolicyGroup::NormaliseAngle(end);
  if (start > end) end += 360.0f;
  TalmericAssert(PPrevious != nullptr, __FILE__, __LINE__, "PPrevious");
  TalmericAssert(PNext != nullptr, __FILE__, __LINE__, "PNext");
  const int32_t halfWidth = screenWidth_ / 2;
  const int32_t halfHeight = screenHeight_ / 2;
  const int32_t reach = static_cast<int32_t>(std::sqrt(
      static_cast<double>((halfWidth * screenWidth_) / 2 + (halfHeight * screenHeight_) / 2)));
  // Each icon once, though a ring of one or two sectors names a list twice;
  // this list's icons stand together from `own` on.
  CentreTable icons(screenWidth_, screenHeight_);
  size_t own = 0;
  size_t count = 0;
  const GUI_IconsList* const lists[] = {this, PPrevious, PNext};
  for (size_t l = 0; l < 3; ++l) {
    const GUI_IconsList* list = lists[l];
    if (!list || (l > 0 && list == this) || (l == 2 && list == PPrevious)) continue;
    if (list == this) own = count;
    icons.Add(list->Icons);
    count += list->Icons.size();
  }
  CandidateField field(reach > kFirstRing ? Candidates(start, end, reach) : std::vector<V2>(),
                       std::move(icons));
  for (size_t k = 0; k < Icons.size(); ++k) {
    Place(Icons[k], field.Farthest(own + k));
    field.Move(own + k);
  }
}

// The other registered icons, in a table that follows each nudge.
void GUI_IconsList::JiggleAll() {
  CentreTable registered(screenWidth_, screenHeight_);
  registered.Add(GUI_GetIconManager()->All);
  size_t guess = 0;
  for (GUI_IconBase* icon : Icons) {
    guess = registered.IndexOf(icon, guess);
    JiggleWith(icon, &registered, guess);
    ++guess;
  }
}

void GUI_IconsList::JiggleIcon(GUI_IconBase* icon) {
  CentreTable registered(screenWidth_, screenHeight_);
  registered.Add(GUI_GetIconManager()->All);
  JiggleWith(icon, &registered, registered.IndexOf(icon, 0));
}

void GUI_IconsList::JiggleWith(GUI_IconBase* icon, CentreTable* registered, size_t entry) {
  registered->Hide(entry);
  const V2 centre = Centre(icon);
  float best = registered->Nearest(centre, -1.0f);
  V2 chosen = centre;
  for (int32_t attempt = 0; attempt < kNudgeTries; ++attempt) {
    const float angle = GRandom::UIRandReal(0.0f, 360.0f);
    const float distance = GRandom::UIRandReal(kNudgeMin, kNudgeMax);
    const V2 candidate = Move(centre, angle, distance);
    if (!PosValid(candidate) || !AngleValid(candidate)) continue;
    // A try that cannot beat the best needs no exact measure.
    const float nearest = registered->Nearest(candidate, best);
    if (nearest > best) {
      best = nearest;
      chosen = candidate;
    }
  }
  Place(icon, chosen);
  registered->Update(entry);
}

int32_t GUI_IconsList::GetOverlapCount(float h) const {
  const float reach = kOverlapFactor * h;
  const float threshold = reach * reach;
  CentreTable registered(screenWidth_, screenHeight_);
  registered.Add(GUI_GetIconManager()->All);
  int32_t count = 0;
  size_t guess = 0;
  for (const GUI_IconBase* icon : Icons) {
    guess = registered.IndexOf(icon, guess);
    registered.Hide(guess);
    // Any icon nearer than the threshold settles it.
    if (registered.Nearest(Centre(icon), std::nextafter(threshold, 0.0f)) < threshold) ++count;
    registered.Update(guess);
    ++guess;
  }
  return count;
}

void GUI_IconsList::SetAdjacent(GUI_IconsList* previous, GUI_IconsList* next) {
  PPrevious = previous;
  PNext = next;
}

void GUI_IconsList::SetPeoplesRect(RECT panelFrame) { PanelFrame = panelFrame; }

// A centre, cut to whole pixels as the icon's rectangle cuts it, outside
// this rectangle leaves the disc drawn about it off the frame, its edge at
// most touching the frame's.
RECT GUI_IconsList::GetPeoplesRect() const {
  const int32_t margin = static_cast<int32_t>(std::ceil(GUI_IconBase::DiscReach(H)));
  RECT peoples = PanelFrame;
  InflateRect(&peoples, margin, margin);
  return peoples;
}

void GUI_IconsList::SetScreenSize(int32_t width, int32_t height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

void GUI_IconsList::AddIcon(GUI_IconBase* icon) { Icons.push_back(icon); }

void GUI_IconsList::RemoveIcon(const GUI_IconBase* icon) {
  Icons.erase(std::remove(Icons.begin(), Icons.end(), icon), Icons.end());
}

void GUI_IconsList::ClearIcons() { Icons.clear(); }

V2 GUI_IconsList::Centre(const GUI_IconBase* icon) {
  return {static_cast<float>(icon->Rect.left + icon->Rect.right) * 0.5f,
          static_cast<float>(icon->Rect.top + icon->Rect.bottom) * 0.5f};
}

void GUI_IconsList::Place(GUI_IconBase* icon, V2 point) const {
  icon->SetPosition(point.x - H, point.y - H, point.x + H, point.y + H);
}
