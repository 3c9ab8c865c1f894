#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <string_view>

// One tagged value of a broadcast. Each kind has its own slot and flag; a value made from one kind has
// only that flag set, while the setters add a kind and keep the others, so a value may carry several.
// Reading a kind that was never set logs an error line and still answers the stored (default) value.
struct TransArg {
    int32_t intVal = 0;
    bool settedInt = false;
    float floatVal = 0.0f;
    bool settedFloat = false;
    double doubleVal = 0.0;
    bool settedDouble = false;
    bool boolVal = false;
    bool settedBool = false;
    std::string stringVal;
    bool settedString = false;
    std::any objVal;
    bool settedObj = false;

    TransArg() = default;
    TransArg(int32_t value) : intVal(value), settedInt(true) {}
    TransArg(float value) : floatVal(value), settedFloat(true) {}
    TransArg(double value) : doubleVal(value), settedDouble(true) {}
    TransArg(bool value) : boolVal(value), settedBool(true) {}
    TransArg(std::string value) : stringVal(std::move(value)), settedString(true) {}
    TransArg(const char* value) : stringVal(value != nullptr ? value : ""), settedString(true) {}
    TransArg(std::string_view value) : stringVal(value), settedString(true) {}
    // Objects must be wrapped on purpose: TransArg(std::any(x)).
    explicit TransArg(std::any value) : objVal(std::move(value)), settedObj(true) {}
    // Other pointers would quietly become bools.
    template <class P>
    TransArg(P*) = delete;

    int32_t IntVal() const;
    void SetIntVal(int32_t value);
    float FloatValue() const;
    void SetFloatValue(float value);
    double DoubleVal() const;
    void SetDoubleVal(double value);
    bool BoolVal() const;
    void SetBoolVal(bool value);
    const std::string& StringVal() const;
    void SetStringVal(std::string value);
    const std::any& ObjVal() const;
    void SetObjVal(std::any value);

    // Clears every value and flag.
    void SetDefaut();
};
// The fields by name (the object slot has no by-name form).
BOOST_DESCRIBE_STRUCT(TransArg, (),
                      (intVal, settedInt, floatVal, settedFloat, doubleVal, settedDouble, boolVal, settedBool,
                       stringVal, settedString, settedObj))
