// mavnodes: rebuilds the play data of a WAD's levels through the editor's own save path.
#pragma once

// The whole program; returns its exit status.
int MavNodesMain(int argc, char** argv);
