/*
 * Converts a project's colour codes list by list; a code that throws ends the conversion, so the
 * caller gets no partly filled result.
 */
#include "core/project/project_colors.h"

#include "core/project/color_code.h"
#include "core/project/project.h"

namespace mosalint {

ProjectColors ProjectColors::fromProject(const Project& project) {
  ProjectColors colors;
  colors.recentColors = colorsFromCodes(project.recentColors());
  colors.palette = colorsFromCodes(project.palette());
  // An absent code leaves its colour unset.
  if (project.checkerColor1()) colors.checkerColor1 = colorFromCode(*project.checkerColor1());
  if (project.checkerColor2()) colors.checkerColor2 = colorFromCode(*project.checkerColor2());
  return colors;
}

}  // namespace mosalint
