// Board plug-ins loaded at start-up.
#ifndef OO_BSP_PLUGINS_H
#define OO_BSP_PLUGINS_H

// Scans <home>/Libraries for "*.bsp" files when no board-support record is installed.
void LoadBSPPlugins(int* argc, char*** argv);

#endif  // OO_BSP_PLUGINS_H
