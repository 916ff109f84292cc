/*
 * Building Python objects as a tree writer; the shapes are in the header.
 */
#include "python/module/python_tree.h"

#include <pybind11/numpy.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <system_error>
#include <unordered_map>

#include "pimol/common/shown_number.h"

namespace py = pybind11;

namespace pimol {

namespace {

// The double that the JSON's text of the value reads back as.
double readBack(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// `value` rounded to `decimals` places as the JSON's text of it reads back, without writing the
// text: n / 10^d, with n the nearest whole number to value 10^d, is the double nearest to the
// decimal n 10^-d, which is what reading the text gives (one division of exact operands rounds
// once). value 10^d is itself rounded, by at most half a unit of its last place (|value 10^d|
// 2^-53), which can move n only where value 10^d lies that close to a half; there, and where
// n is beyond 2^52, the text is written and read after all. A zero has no sign, as in the text.
double roundedAsWritten(double value, int decimals) {
    static constexpr double POWERS[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (decimals < 0 || decimals > 9) return readBack(fixedText(value, decimals));
    const double scaled = value * POWERS[decimals];
    const double fromHalf = std::abs(std::abs(scaled - std::trunc(scaled)) - 0.5);
    if (!(std::abs(scaled) < 0x1p52) || fromHalf <= std::abs(scaled) * 0x1p-50)
        return readBack(fixedText(value, decimals));
    return std::nearbyint(scaled) / POWERS[decimals] + 0.0;
}

// The Python string of a member's name, made once for every name: the names are few and the same
// in every result.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

py::str memberName(std::string_view name) {
    // Most names are the writers' literals, the same characters at the same place every time:
    // a slot by their place finds them without hashing the text, and the text is compared.
    struct Recent {
        std::string text;
        const char* place = nullptr;
        PyObject* name = nullptr;  // held by `names`
    };
    static Recent recent[256];
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % std::size(recent)];
    if (slot.place == name.data() && slot.text == name) return py::reinterpret_borrow<py::str>(slot.name);
    static std::unordered_map<std::string, py::object, NameHash, std::equal_to<>> names;
    auto found = names.find(name);
    if (found == names.end())
        found = names.emplace(std::string(name), py::reinterpret_steal<py::object>(
                                                      PyUnicode_InternFromString(std::string(name).c_str())))
                    .first;
    slot = {found->first, name.data(), found->second.ptr()};
    return py::reinterpret_borrow<py::str>(found->second);
}

bool allOf(const std::vector<py::object>& items, bool (*test)(const py::handle&)) {
    if (items.empty()) return false;
    for (const py::object& item : items)
        if (!test(item)) return false;
    return true;
}

bool isReal(const py::handle& item) { return PyFloat_CheckExact(item.ptr()); }
bool isWhole(const py::handle& item) { return PyLong_CheckExact(item.ptr()); }
bool isVector(const py::handle& item) { return py::isinstance<py::array_t<double>>(item) && py::array(py::reinterpret_borrow<py::object>(item)).ndim() == 1; }

py::object vectorOf(const std::vector<py::object>& items) {
    py::array_t<double> array(static_cast<py::ssize_t>(items.size()));
    double* values = array.mutable_data();
    for (std::size_t i = 0; i < items.size(); ++i) values[i] = PyFloat_AS_DOUBLE(items[i].ptr());
    return array;
}

// Rows of one length as a matrix; nothing (None) when their lengths differ.
py::object matrixOf(const std::vector<py::object>& rows) {
    const py::ssize_t columns = py::array_t<double>(rows.front()).shape(0);
    for (const py::object& row : rows)
        if (py::array_t<double>(row).shape(0) != columns) return py::none();
    py::array_t<double> matrix({static_cast<py::ssize_t>(rows.size()), columns});
    auto cells = matrix.mutable_unchecked<2>();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        auto row = py::array_t<double>(rows[r]).unchecked<1>();
        for (py::ssize_t c = 0; c < columns; ++c) cells(static_cast<py::ssize_t>(r), c) = row(c);
    }
    return matrix;
}

py::object arrayOf(const std::vector<py::object>& items) {
    if (allOf(items, isReal)) return vectorOf(items);
    if (allOf(items, isWhole)) {
        py::tuple tuple(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) tuple[i] = items[i];
        return tuple;
    }
    if (allOf(items, isVector)) {
        py::object matrix = matrixOf(items);
        if (!matrix.is_none()) return matrix;
    }
    py::list list(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) list[i] = items[i];
    return list;
}

}  // namespace

void PythonTree::add(py::object value) {
    if (open_.empty()) {
        result_ = std::move(value);
        return;
    }
    Open& level = open_.back();
    if (level.isObject) PyDict_SetItem(level.object.ptr(), level.key.ptr(), value.ptr());
    else level.items.push_back(std::move(value));
}

PythonTree& PythonTree::beginObject() {
    open_.push_back({py::dict(), {}, true, py::str()});
    return *this;
}

PythonTree& PythonTree::endObject() {
    py::dict object = std::move(open_.back().object);
    open_.pop_back();
    add(std::move(object));
    return *this;
}

PythonTree& PythonTree::beginArray() {
    open_.push_back({py::dict(), {}, false, py::str()});
    return *this;
}

PythonTree& PythonTree::endArray() {
    std::vector<py::object> items = std::move(open_.back().items);
    open_.pop_back();
    add(arrayOf(items));
    return *this;
}

PythonTree& PythonTree::key(std::string_view name) {
    open_.back().key = memberName(name);
    return *this;
}

PythonTree& PythonTree::string(std::string_view text) {
    add(py::reinterpret_steal<py::object>(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace")));
    return *this;
}

PythonTree& PythonTree::integer(std::int64_t value) {
    add(py::int_(value));
    return *this;
}

PythonTree& PythonTree::boolean(bool value) {
    add(py::bool_(value));
    return *this;
}

PythonTree& PythonTree::null() {
    add(py::none());
    return *this;
}

PythonTree& PythonTree::fixed(double value, int decimals) {
    if (!std::isfinite(value)) return null();
    add(py::float_(roundedAsWritten(value, decimals)));
    return *this;
}

PythonTree& PythonTree::significant(double value, int digits) {
    if (!std::isfinite(value)) return null();
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
    add(py::float_(error == std::errc() ? readBack(std::string(text, end)) : value));
    return *this;
}

}  // namespace pimol
