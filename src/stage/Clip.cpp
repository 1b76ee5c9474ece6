/*
 * Keeps the display tree consistent and converts between its coordinate systems. Adding and
 * removing a clip change its parent, the list of siblings and the stage of its whole branch
 * together. Sizes and overlaps come from `area`, and a touch is carried down the tree through
 * inverse transforms.
 */
#include "stage/Clip.h"

#include <algorithm>
#include <stdexcept>

namespace vesk {

Clip::~Clip() {
  // Someone else may hold a child and outlive us.
  for (const ClipPtr& child : children_) child->parent_ = nullptr;
}

Clip& Clip::addChildAt(ClipPtr child, int index) {
  Clip& added = *child;
  // Comes before the insertion, so that the index counts only the other siblings. Moving the first
  // of three children to index 3 leaves two, and the clamp puts it at the end.
  added.removeFromParent();
  added.parent_ = this;
  children_.insert(children_.begin() + std::clamp(index, 0, childCount()), std::move(child));
  added.setStage(stage_);
  return added;
}

void Clip::removeFromParent() {
  if (!parent_) return;
  // The parent may hold the last reference; without this one the erase would destroy the clip
  // while it is still in use.
  const ClipPtr self = shared_from_this();
  std::erase(parent_->children_, self);
  parent_ = nullptr;
  setStage(nullptr);
}

void Clip::setStage(Stage* stage) {
  if (stage_ == stage) return;
  stage_ = stage;
  // Children go first, so addedToStage() finds the whole branch below already on the stage.
  for (const ClipPtr& child : children_) child->setStage(stage);
  if (stage) addedToStage();
}

ClipPtr Clip::findChild(std::string_view childName) const {
  const auto found = std::ranges::find(children_, childName, &Clip::name);
  return found == children_.end() ? nullptr : *found;
}

Clip& Clip::child(std::string_view childName) const {
  const ClipPtr found = findChild(childName);
  if (!found)
    throw std::logic_error("'" + name + "' has no child '" + std::string(childName) + "'");
  return *found;
}

int Clip::index() const {
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &ClipPtr::get) - siblings.begin());
}

// Leaves the stage untouched, so addedToStage() does not run again as it would after removing and
// adding.
void Clip::setIndex(int index) {
  auto& siblings = parent_->children_;
  ClipPtr self = shared_from_this();
  std::erase(siblings, self);
  siblings.insert(siblings.begin() + std::clamp(index, 0, parent_->childCount()), std::move(self));
}

Transform Clip::stageTransform() const {
  return parent_ ? parent_->stageTransform() * transform() : transform();
}

double Clip::width() const { return area ? area->bounds(transform()).width() : 0; }

double Clip::height() const { return area ? area->bounds(transform()).height() : 0; }

// Needs an area with a width and a height. An area 50 wide that is set to 100 gets a scaleX of 2.
void Clip::setSize(double newWidth, double newHeight) {
  const Rect natural = area->bounds();
  scaleX = newWidth / natural.width();
  scaleY = newHeight / natural.height();
}

bool Clip::overlaps(const Clip& other) const {
  return area && other.area &&
         area->bounds(stageTransform()).intersects(other.area->bounds(other.stageTransform()));
}

Clip* Clip::touchTarget(Point point) {
  if (!visible || !takesTouches) return nullptr;
  const Transform toParent = transform();
  if (toParent.flattens()) return nullptr;
  const Point local = toParent.inverse().apply(point);
  // Backwards, because the last child is drawn on top. The clip's own area comes last, as it lies
  // below them all.
  for (int i = childCount() - 1; i >= 0; --i) {
    if (Clip* target = children_[i]->touchTarget(local)) return target;
  }
  return area && area->contains(local) ? this : nullptr;
}

}  // namespace vesk
