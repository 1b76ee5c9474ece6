#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/Geometry.h"
#include "stage/Graphic.h"
#include "stage/Handlers.h"
#include "stage/Timeline.h"

namespace vesk {

class Clip;
class Stage;
using ClipPtr = std::shared_ptr<Clip>;

// For whatever waits: a clip can go with its frame at any time, and this handle then tells.
using ClipHandle = std::weak_ptr<Clip>;

// Names one finger from the moment it comes down until it lifts.
using TouchId = int;

struct Touch {
  TouchId id = 0;
  Point place;  // on the stage
};

// A node of the display tree. A parent owns its children; every clip is made by make_shared.
class Clip : public std::enable_shared_from_this<Clip> {
 public:
  explicit Clip(std::string instanceName = {}) : name(std::move(instanceName)) {}
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;
  virtual ~Clip();

  std::string name;

  Point place;          // of the registration point, in the parent's coordinates
  double rotation = 0;  // degrees
  double scaleX = 1;
  double scaleY = 1;

  // A hidden clip is not drawn and takes no touches; one at alpha 0 still takes them.
  bool visible = true;
  double alpha = 1;

  Graphic graphic;  // drawn below the children
  Rgb colour = kBlack;
  std::optional<Blend> blend;  // the parent's, unless set
  Tint tint;
  Glow glow;

  // The clip's extent, for touches, overlap tests and its size. Without one it is only decoration.
  ShapePtr area;
  bool takesTouches = true;  // false lets touches through the clip and its children

  Timeline timeline;

  Handlers<const Touch&> onTouchBegin;
  Handlers<const Touch&> onTouchEnd;
  Handlers<const Touch&> onTap;
  Handlers<> onTick;  // runs while the clip is on the stage

  // Children are drawn from index 0 upwards. Adding a clip takes it from its former parent.
  const std::vector<ClipPtr>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Clip& addChild(ClipPtr child) { return addChildAt(std::move(child), childCount()); }
  Clip& addChildAt(ClipPtr child, int index);
  void removeFromParent();

  // Null if there is no such child.
  ClipPtr findChild(std::string_view childName) const;

  // A child that the artwork is known to hold. Valid until the child is removed.
  Clip& child(std::string_view childName) const;

  // The clip's place among its siblings; it must have a parent.
  int index() const;
  void setIndex(int index);
  void raiseToTop() { setIndex(parent_->childCount() - 1); }

  Clip* parent() const { return parent_; }
  Stage* stage() const { return stage_; }  // null while the clip is not on the stage

  Transform transform() const { return Transform::of(place, rotation, scaleX, scaleY); }
  Transform stageTransform() const;

  // The size of the area in the parent's coordinates.
  virtual double width() const;
  virtual double height() const;
  void setSize(double newWidth, double newHeight);

  // Whether the upright boxes around the two areas intersect on the stage, shown or not.
  bool overlaps(const Clip& other) const;

  // The topmost clip in this branch that takes a touch at a point in the parent's coordinates.
  Clip* touchTarget(Point point);

  // The clip must show a Text.
  void setText(std::string string) { std::get<Text>(graphic).string = std::move(string); }
  const std::string& text() const { return std::get<Text>(graphic).string; }

 protected:
  virtual void addedToStage() {}

 private:
  friend class Stage;
  void setStage(Stage* stage);

  Clip* parent_ = nullptr;
  Stage* stage_ = nullptr;
  std::vector<ClipPtr> children_;
};

}  // namespace vesk
