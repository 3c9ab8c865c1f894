#pragma once

// What a process needs before the game's first scene can load: every component type its scenes and
// templates name, and the hub's services that no scene carries. The program and the start-up benchmark
// both boot through these, so they load the same game.

// Registers every component type of the game's scenes and templates.
void RegisterGameTypes();

// The script host: its object lives for the run, over the scripts of the asset layer; the data set-up
// starts it.
void StartScriptHost();

// The hub's clock is the start-up's; its platform services are the platform library's (the ad plug-in a
// fake Java class of ours, the local notifications a stand-in until they exist); its preview
// battle is the hangar's fighter show of the loaded scenes; the stage opens
// its windows on the UI front's frame; the start-up pop-up queue, the combat power and the guide register
// themselves with the screens as they are made; the console switches the developer frame-rate overlay.
void InstallHubServices();
