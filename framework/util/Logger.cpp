/*
 * Wraps a text in a colour tag, inserting both arguments exactly as given.
 */
#include "framework/util/Logger.h"

std::string Logger::Color(std::string_view myStr, std::string_view color) {
    std::string text = "<color=";
    text += color;
    text += '>';
    text += myStr;
    text += "</color>";
    return text;
}
