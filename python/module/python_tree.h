/*
 * A tree writer (pimol/common/json.h) that builds Python objects: the same
 * walk that writes a result as JSON gives the Python module its fields, with
 * the same names, shapes and values (a real rounded to the decimals it is
 * written with, as json.loads would read it back).
 *
 * Objects become dicts and strings str; an array becomes a numpy array when
 * it holds numbers that are quantities: reals (a vector) or arrays of reals of
 * one length (a matrix); an array of whole numbers (atom and orbital numbers,
 * a bond's pair) a tuple; any other array a list. The GIL must be held.
 */
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "pimol/common/json.h"

namespace pimol {

class PythonTree final : public TreeWriter {
public:
    PythonTree& beginObject() override;
    PythonTree& endObject() override;
    PythonTree& beginArray() override;
    PythonTree& endArray() override;
    PythonTree& key(std::string_view name) override;
    PythonTree& string(std::string_view text) override;
    PythonTree& integer(std::int64_t value) override;
    PythonTree& boolean(bool value) override;
    PythonTree& null() override;
    PythonTree& fixed(double value, int decimals) override;
    PythonTree& significant(double value, int digits) override;

    // The one value written at the top, once every container is closed.
    pybind11::object result() const { return result_; }

private:
    struct Open {
        pybind11::dict object;                // when an object is open
        std::vector<pybind11::object> items;  // when an array is
        bool isObject = false;
        pybind11::str key;  // the member whose value is due
    };

    void add(pybind11::object value);

    std::vector<Open> open_;
    pybind11::object result_;
};

}  // namespace pimol
