# The game's numbers come out the same in every build: a product is rounded
# before it is added, never fused with the sum into one multiply-add. A
# -march=native build fused them and moved ball positions by up to 2e-5 px;
# on a whole-number edge that could flip a call, and recordings must replay
# the same on every machine. Given after CMAKE_CXX_FLAGS on the command line,
# so no flags of the builder's own undo it (tests/flight/free_flight_test.cpp
# holds it).
add_compile_options(-ffp-contract=off)
