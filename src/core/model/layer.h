#pragma once

#include <cstdint>
#include <string>

namespace mosalint {

/// Identifies a layer of the stack: the same while the layer exists, whatever its place, and
/// never used for another.
using LayerKey = std::uint64_t;

/// One layer of the document's stack, shared by every frame: its name, whether it is shown, how
/// opaque it is drawn and whether it takes no painting. Copies keep the identity; a new layer
/// gets a new one.
class Layer {
 public:
  static constexpr const char* kNamePrefix = "Layer ";
  static constexpr const char* kFirstName = "Layer 1";

  /// A layer with a new identity; opacity is clamped to 0..1 (anything not a number is 1).
  explicit Layer(std::string name, bool visible = true, double opacity = 1.0, bool locked = false);

  LayerKey id() const { return m_id; }
  const std::string& name() const { return m_name; }
  bool visible() const { return m_visible; }
  /// 0 (not seen) to 1 (as its cells are).
  double opacity() const { return m_opacity; }
  bool locked() const { return m_locked; }

  void setName(std::string name) { m_name = std::move(name); }
  void setVisible(bool visible) { m_visible = visible; }
  void setOpacity(double opacity) { m_opacity = clampedOpacity(opacity); }
  void setLocked(bool locked) { m_locked = locked; }

  /// The same settings under a new identity.
  Layer copy(std::string name) const { return Layer(std::move(name), m_visible, m_opacity, m_locked); }

  /// True for the one layer every document had before it could have more: "Layer 1", shown,
  /// fully opaque, not locked.
  bool isPlainFirst() const {
    return m_name == kFirstName && m_visible && m_opacity == 1.0 && !m_locked;
  }

  static double clampedOpacity(double opacity);

 private:
  LayerKey m_id;
  std::string m_name;
  bool m_visible;
  double m_opacity;
  bool m_locked;
};

}  // namespace mosalint
