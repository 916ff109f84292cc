/*
 * The page's engine: what `pimol calc --json [--indices] [--aromaticity] --parameters SET
 * MOLECULE` and `--html` do for one molecule, compiled to WebAssembly. The
 * page hands it the molecule as typed (a SMILES, or a MOL file's name and
 * text) and RDKit.js's JSON of it (empty when RDKit.js could not read it);
 * back come calc's JSON document, the page calc --html writes, and the lines
 * pimol would write on standard error. Everything between is pimol's own
 * code; nothing of the chemistry is in the page's script.
 */
#include <emscripten/bind.h>

#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "pimol/aromaticity/plane_geometry.h"
#include "pimol/common/failure_reason.h"
#include "pimol/common/messages.h"
#include "pimol/common/refusal.h"
#include "pimol/common/text_file.h"
#include "pimol/engine/calc_document.h"
#include "pimol/engine/calc_report.h"
#include "pimol/molecule/json_graph.h"
#include "pimol/molecule/layout_bound.h"
#include "pimol/molecule/layout_clashes.h"
#include "pimol/molecule/mol_block_check.h"
#include "pimol/molecule/molecule_text.h"
#include "pimol/molecule/parameters.h"
#include "pimol/molecule/pi_system.h"
#include "pimol/molecule/schlegel_diagram.h"
#include "pimol/pictures/html_page.h"
#include "pimol/pictures/picture_input.h"

namespace pimol {

namespace {

// What the page asks for one molecule.
struct PageRequest {
    bool molFile = false;    // a MOL file's text, or a SMILES
    std::string given;       // the SMILES, or the file's name
    std::string text;        // the MOL file's text; empty for a SMILES
    std::string rdkitJson;   // RDKit.js's JSON of the molecule, with 2D coordinates; empty when it read none
    std::string rdkitSmiles; // RDKit.js's SMILES of it, which names a MOL file's molecule
    std::string parameters;  // as --parameters takes it
    bool indices = false;
    bool aromaticity = false;  // on RDKit.js's layout, which the pictures are drawn on too (a cage's: calc's)
    bool pictures = false;
};

struct PageAnswer {
    std::string json;
    std::string html;                   // calc --html's page; empty without pictures or when refused
    std::vector<std::string> messages;  // "pimol: ..." lines, in order
};

// The MOL file's molecule's name in pimol's words, once RDKit.js has read it; its
// text read as pimol reads a file (its bounds) and its atom references checked first.
std::string readMolFile(const PageRequest& request) {
    const std::string path = "/" + request.given;  // in the engine's own memory file system
    std::ofstream(path, std::ios::binary) << request.text;
    std::string block = readTextFile(path, MOL_FILE_BOUNDS, "MOL file");
    if (std::string fault = atomReferenceFault(block); !fault.empty())
        throw Refusal(request.given, std::string(NOT_A_MOL_BLOCK) + ": " + fault);
    if (request.rdkitJson.empty()) throw Refusal(request.given, std::string(NOT_A_MOL_BLOCK));
    std::string title = block.substr(0, block.find('\n'));
    if (!title.empty() && title.back() == '\r') title.pop_back();
    // Named as calc names a MOL file's molecule: by its title, else by its SMILES.
    return title.find_first_not_of(" \t") != std::string::npos ? title : request.rdkitSmiles;
}

// A cage that RDKit.js lays out with clashes, laid out as calc lays it out: `graph` drawn as its
// Schlegel diagram on its topological places; back comes its parallel view, on which its field
// values are taken. None for any other molecule, which stays on RDKit.js's layout.
std::optional<std::vector<Position>> laidOutAsCage(MoleculeGraph& graph) {
    if (graph.positions.size() != graph.atoms.size() || layoutClashes(graph).total() == 0 || !hasCage(graph))
        return std::nullopt;
    std::optional<CageViews> views = cageViews(graph, topologicalPlaces(graph));
    if (!views) return std::nullopt;
    graph.positions = std::move(views->diagram);
    return std::move(views->parallel);
}

// The field's places as calc takes them: a cage's on its parallel view, none on a cage left
// tangled (calc may yet lay it out on an embedding in 3D, which the page has not).
PlaneGeometry pageGeometry(const std::optional<std::vector<Position>>& parallelView, const MoleculeGraph& graph,
                           const PiSystem& system) {
    if (parallelView) return cageGeometry(*parallelView, system);
    return isTangledCage(graph) ? tangledCageGeometry() : planeGeometry(graph, system);
}

class PageRun {
public:
    explicit PageRun(const ParameterTable& table) : table_(table), document_(table) {}

    void compute(const PageRequest& request) {
        std::string name = request.given;
        try {
            if (request.molFile) {
                name = readMolFile(request);
            } else {
                refuseForeignSmilesText(name);
                if (request.rdkitJson.empty() || name.empty()) throw Refusal(name, unparsableSmilesReason(name));
            }
            MoleculeGraph graph = readJsonGraph(request.rdkitJson, name);
            const std::optional<std::vector<Position>> parallelView = laidOutAsCage(graph);
            // Each pi system computed on its own (perpendicular ones, a mixture's fragments), said
            // and drawn as calc says and draws it.
            PerceivedMolecule perceived = perceivePiSystems(graph, name, table_);
            const bool several = perceived.systems.size() > 1;
            auto labelled = [several](const PiSystem& system, const std::string& text) {
                return several ? system.label + ": " + text : text;
            };
            for (const std::string& note : perceived.notes) warn(name, note);
            for (const PiSystem& system : perceived.systems)
                for (const std::string& warning : system.warnings) warn(name, labelled(system, warning));
            // calc --html refuses a molecule too large to draw once it is computed; it is refused
            // here before, which the results do not tell, so that the page never waits on it.
            if (request.pictures) refuseOversizedDrawing(static_cast<unsigned>(graph.atoms.size()));
            CalcMolecule computed = computeCalcMolecule(std::move(perceived.systems), request.indices);
            computed.result.smiles = request.molFile ? request.rdkitSmiles : request.given;
            const std::vector<PiSystem>& systems = computed.systems;
            for (std::size_t s = 0; s < systems.size(); ++s) {
                CompoundResult& compound = computed.result.piSystems[s].compounds.front();
                if (request.aromaticity)
                    compound.aromaticity = computeAromaticity(systems[s], compound, pageGeometry(parallelView, graph, systems[s]));
            }
            document_.add(computed);
            for (std::size_t s = 0; s < systems.size(); ++s)
                for (const PartlyFilledLevel& level : computed.result.piSystems[s].compounds.front().partlyFilledLevels)
                    warn(computed.result.name, labelled(systems[s], describePartlyFilledLevel(level)));
            if (request.pictures) {
                std::vector<MoleculeView> views;
                std::vector<PictureCompound> pictures;
                for (std::size_t s = 0; s < systems.size(); ++s) {
                    views.push_back(graphView(graph, systems[s], document_.count(), name));
                    if (several) showPiSystem(views.back(), s, systems[s].label);
                    pictures.push_back(calcCompound(computed.result.piSystems[s].compounds.front(), views.back(),
                                                    static_cast<int>(s + 1)));
                }
                writeHtmlPage(pictures, views, "pimol calc", [&](std::string_view part) { answer_.html += part; });
            }
        } catch (const Refusal& refusal) {
            refuse(name, refusal);
        } catch (const std::exception& error) {
            refuse(name, Refusal(name, failureReason(error)));
        }
    }

    PageAnswer finish() {
        answer_.json = document_.finish();
        return std::move(answer_);
    }

private:
    void warn(std::string_view subject, std::string_view text) {
        answer_.messages.push_back(messageText(messageLine(subject, "warning: " + std::string(text))));
    }

    void refuse(std::string_view name, const Refusal& refusal) {
        answer_.messages.push_back(messageText(refusal.what()));
        answer_.html.clear();
        document_.addRefusal(name, refusal.reason);
    }

    const ParameterTable& table_;
    CalcDocument document_;
    PageAnswer answer_;
};

emscripten::val computeForPage(const emscripten::val& request) {
    PageRequest asked{request["molFile"].as<bool>(),   request["given"].as<std::string>(),
                      request["text"].as<std::string>(), request["rdkitJson"].as<std::string>(),
                      request["rdkitSmiles"].as<std::string>(),
                      request["parameters"].as<std::string>(), request["indices"].as<bool>(),
                      request["aromaticity"].as<bool>(), request["pictures"].as<bool>()};
    emscripten::val answer = emscripten::val::object();
    emscripten::val messages = emscripten::val::array();
    try {
        ParameterTable table = readParameters(asked.parameters);
        PageRun run(table);
        run.compute(asked);
        PageAnswer done = run.finish();
        answer.set("json", done.json);
        answer.set("html", done.html);
        for (const std::string& line : done.messages) messages.call<void>("push", line);
    } catch (const Refusal& refusal) {  // the parameters: calc stops before any molecule
        answer.set("json", std::string());
        answer.set("html", std::string());
        messages.call<void>("push", messageText(refusal.what()));
    }
    answer.set("messages", messages);
    return answer;
}

// The names of the shipped parameter sets, the default first, for the page's choice.
emscripten::val shippedSetNames() {
    emscripten::val names = emscripten::val::array();
    for (const ShippedSet& set : SHIPPED_SETS) names.call<void>("push", std::string(set.name));
    return names;
}

}  // namespace

}  // namespace pimol

EMSCRIPTEN_BINDINGS(pimol_page) {
    emscripten::function("compute", &pimol::computeForPage);
    emscripten::function("parameterSets", &pimol::shippedSetNames);
    // The page lays out no molecule larger, as pimol draws none.
    emscripten::constant("maxDrawnAtoms", pimol::MAX_DRAWN_ATOMS);
}
