/*
 * Reading a piroot transcript: the notice and the three prompts, then every
 * root after its pause, with its heading and one row a component. The
 * dimension is not echoed: the first root's rows show it. Every record is
 * matched through the layout piroot prints it with.
 */
#include <cmath>

#include "console/orbital_storage.h"
#include "console/run_control.h"
#include "pimol/transcript/printed_layouts.h"
#include "pimol/transcript/program_readers.h"
#include "piroot/output_layouts.h"

namespace pimol {

namespace {

struct PirootTexts {
    std::string notice = headingText(piroot::FREE_FORM_NOTICE);
    std::string namePrompt = headingText(piroot::NAME_PROMPT);
    std::string dimensionPrompt = headingText(piroot::DIMENSION_PROMPT);
    std::string elementPrompt = headingText(piroot::ELEMENT_PROMPT);
};

const PirootTexts& texts() {
    static const PirootTexts shown;
    return shown;
}

std::optional<double> rootRecord(std::span<const Record> records, int number) {
    std::optional<PrintedStatement> root = matchStatement(records, piroot::ROOT_RECORD, 2);
    if (!root || root->values[0] != number) return std::nullopt;
    return root->values[1];
}

std::optional<double> componentRecord(std::span<const Record> records, int component, int root) {
    std::optional<PrintedStatement> row = matchStatement(records, piroot::COEFFICIENT_ROW, 3);
    if (!row || row->values[0] != component || row->values[1] != root) return std::nullopt;
    return row->values[2];
}

// Twenty coefficients of 8 significant digits give a squared length within
// about 1e-7 of one; a missing component of a normalised vector far more.
constexpr double UNIT_LENGTH_TOLERANCE = 1e-5;

}  // namespace

bool startsPiroot(const Reader& reader) { return reader.nextIs(texts().notice); }

std::string pirootStart() { return texts().notice; }

PirootResults readPiroot(Reader& reader) {
    PirootResults run;
    reader.expect(texts().notice);
    const Record& namePrompt = reader.expect(texts().namePrompt);
    reader.takeTyped(Typed::name, texts().dimensionPrompt);
    if (reader.stopsAfter(namePrompt, "the matrix input", run.stop)) return run;
    const Record& dimensionPrompt = reader.expect(texts().dimensionPrompt);
    reader.takeTyped(Typed::numbers);
    if (reader.stopsAfter(dimensionPrompt, "the matrix input", run.stop)) return run;
    const Record& elementPrompt = reader.expect(texts().elementPrompt);
    reader.takeTyped(Typed::lines);
    if (reader.stopsAfter(elementPrompt, "the matrix input", run.stop)) return run;
    std::optional<int> dimension;
    for (int number = 1; !dimension || number <= *dimension; ++number) {
        reader.expect(console::PAUSE_TEXT);
        const std::string rootExpected = "root " + std::to_string(number);
        std::optional<double> value = rootRecord(reader.rest(), number);
        if (!value) reader.refuse(rootExpected);
        reader.take();
        const std::string headingExpected = "the coefficients' heading of root " + std::to_string(number);
        std::vector<double> heading = readStatement(reader, piroot::COEFFICIENT_HEADING, 1, headingExpected);
        if (heading.front() != number) reader.refuse(headingExpected);
        Root root{number, *value, {}};
        for (int component = 1; component <= dimension.value_or(console::MAX_ORBITALS); ++component) {
            const std::string expected = "component " + std::to_string(component) + " of root " + std::to_string(number);
            if (!dimension && component > 1 && (reader.atEnd() || reader.nextIs(console::PAUSE_TEXT))) break;
            std::optional<double> coefficient = componentRecord(reader.rest(), component, number);
            if (!coefficient) reader.refuse(expected);
            reader.take();
            root.coefficients.push_back(*coefficient);
        }
        // The first root's rows show the dimension; a vector that is not of unit
        // length tells a root cut short from the single root of a smaller matrix.
        double lengthSquared = 0;
        for (double coefficient : root.coefficients) lengthSquared += coefficient * coefficient;
        if (!(std::abs(lengthSquared - 1) <= UNIT_LENGTH_TOLERANCE))
            reader.refuse("component " + std::to_string(root.coefficients.size() + 1) + " of root " +
                          std::to_string(number) + " (its vector is not of unit length)");
        dimension = static_cast<int>(root.coefficients.size());
        run.roots.push_back(std::move(root));
    }
    reader.expectEnd("the last root");
    return run;
}

}  // namespace pimol
