/*
 * The elements of an SVG picture as a test sees them: name, attributes and,
 * for text, the characters inside with the markup of any <tspan> left out.
 * Enough for the pictures pimol and RDKit write (quoted attributes, no
 * nested elements but tspans).
 */
#pragma once

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace svgtest {

struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;

    double number(const std::string& attribute) const {
        auto found = attributes.find(attribute);
        return found == attributes.end() ? 0.0 : std::stod(found->second);
    }
    std::string get(const std::string& attribute) const {
        auto found = attributes.find(attribute);
        return found == attributes.end() ? "" : found->second;
    }
    bool hasClass(const std::string& name) const {
        std::string classes = " " + get("class") + " ";
        return classes.find(" " + name + " ") != std::string::npos;
    }
};

// Every element named `name` whose class list holds `cls` (any when empty).
inline std::vector<Element> elements(const std::string& svg, const std::string& name, const std::string& cls = "") {
    std::vector<Element> found;
    const std::regex element("<" + name + "\\b([^>]*?)(/?)>");
    const std::regex attribute("([\\w:-]+)=(?:\"([^\"]*)\"|'([^']*)')");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
        Element e{name, {}, {}};
        std::string attributes = (*it)[1];
        for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute); a != std::sregex_iterator(); ++a)
            e.attributes[(*a)[1]] = (*a)[2].matched ? (*a)[2] : (*a)[3];
        if ((*it)[2] != "/") {
            size_t from = it->position() + it->length();
            const std::string inside = svg.substr(from, svg.find("</" + name + ">", from) - from);
            e.text = std::regex_replace(inside, std::regex("<[^>]*>"), "");
        }
        if (cls.empty() || e.hasClass(cls)) found.push_back(e);
    }
    return found;
}

}  // namespace svgtest
