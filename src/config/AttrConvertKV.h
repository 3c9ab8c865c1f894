#pragma once

#include <boost/describe/class.hpp>
#include <string>

// One pair of an attribute conversion map: the value of the ExtAttr member `from` ("mainVal",
// "secondVal", "duration") goes into the member `to` of the unit and emit sets (a field name or an
// accessor name such as "dAtkP").
struct AttrConvertKV {
    std::string from;
    std::string to;
};
BOOST_DESCRIBE_STRUCT(AttrConvertKV, (), (from, to))
