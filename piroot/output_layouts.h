/*
 * The record layouts the element program prints with: its notice, prompts
 * and root report. Whatever reads a transcript back (pimol) reads it through
 * these same layouts. Each section names the file that prints it.
 */
#pragma once

#include "console/record_layout.h"

namespace piroot {

using console::layout;
using console::RecordLayout;

/* === The dialogue (dialogue.cpp) === */

inline constexpr RecordLayout FREE_FORM_NOTICE = layout(R"((" INPUT IS FORMAT-FREE, SEPARATE WITH COMMAS"))");
inline constexpr RecordLayout NAME_PROMPT = layout(R"L((" INPUT COMPOUND NAME (Test input is ""ethene"")"))L");
inline constexpr RecordLayout DIMENSION_PROMPT = layout(R"L((" INPUT MATRIX DIMENSION (Test input is ""2"")"))L");
inline constexpr RecordLayout ELEMENT_PROMPT =
    layout(R"L((" INP MAT ELEM, ONE LINE EACH (Test inp. ""1,2,1.0,99"")"))L");

/* === The root report (root_report.cpp) === */

inline constexpr RecordLayout REPORT_OPENING = layout(R"((/, /))");
inline constexpr RecordLayout ROOT_RECORD = layout(R"((/, /, 2X, "ROOT NO.", I3, " = ", E15.8))");
inline constexpr RecordLayout COEFFICIENT_HEADING =
    layout(R"L((/, /, 2X, "COEFFICIENTS OF WAVE FUNCTION (", I3, ")", /, /))L");
// Component, root, coefficient.
inline constexpr RecordLayout COEFFICIENT_ROW = layout(R"((4X, I5, I5, E20.8))");

}  // namespace piroot
