// A small CSV problem: four columns, three of numbers (lengths 10 to 40) and
// the last the flower's class, rose or tulip, which the length alone decides.
#pragma once

inline constexpr const char* kFlowers =
    "length,width,height,kind\n"
    "10,200,1,rose\n"
    "30,600,2,tulip\n"
    "20,400,3,rose\n"
    "40,800,4,tulip\n";
