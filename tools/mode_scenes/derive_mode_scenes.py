#!/usr/bin/env python3
"""Derives the gameplay scenes of modes 1 and 2 from the mode-0 scene.

The three objective-flow modes share one level machinery; modes 1 and 2 differ from mode 0
in their look (sky, ground, props, light) and their mission statements, while the ground
and water colliders, routes, spawns and objectives stay those of mode 0, so a level plays
the same way everywhere. Run it again after changing Mode0Gameplay.json:

    python3 tools/mode_scenes/derive_mode_scenes.py content/scenes

It reads Mode0Gameplay.json in that folder and writes Mode1Gameplay.json and
Mode2Gameplay.json next to it.
"""
import copy
import json
import sys

if len(sys.argv) != 2:
    sys.exit(__doc__)
src = out = sys.argv[1]
base=json.load(open(src+"/Mode0Gameplay.json"))

def find(objs,name):
    for x in objs:
        if x.get('name')==name: return x
        r=find(x.get('children',[]),name)
        if r: return r

def comp(o,cls):
    for c in o.get('components',[]):
        if c.get('class')==cls: return c

def make(sky, skies, ground_mat, sun, props, level_props, missions, extra_env):
    d=copy.deepcopy(base)
    env=find(d['objects'],'Environment')
    comp(env,'SceneRenderSettings')['skybox']=sky
    s=comp(find(d['objects'],'Sun'),'Light'); s['intensity'],s['color']=sun
    comp(find(d['objects'],'Sand'),'MeshRenderer')['materials']=[ground_mat]
    # the palms and rocks of the beach become this environment's props (visual only)
    for x in env['children']:
        n=x['name']
        if n.startswith('Palm') or n.startswith('Rock'):
            i=int(n[4:])
            m,mat,scale=props(n[:4],i)
            comp(x,'MeshFilter')['mesh']=m
            comp(x,'MeshRenderer')['materials']=[mat]
            if scale: x['scale']=scale
    env['children']+=extra_env
    for lvl,repl in level_props.items():
        L=find(d['objects'],lvl)
        for x in L['children']:
            if x['name'] in repl:
                m,mat=repl[x['name']]
                comp(x,'MeshFilter')['mesh']=m
                comp(x,'MeshRenderer')['materials']=[mat]
    oh=comp(find(d['objects'],'LevelController'),'ObjectiveHandler')
    oh['otherskybox']=skies
    for lvl,text in zip(oh['AllObjectives'],missions): lvl['MissionStatement']=text
    return d

def grassland(kind,i):
    if kind=='Palm':
        return ("meshes/grass","materials/grass",[1.6,1.2,1.6]) if i%3 else ("meshes/hut","materials/hut",None)
    return ("meshes/rock","materials/rock",[2.2,1.6,2.2])
mode1=make("materials/sky_evening",["materials/sky_evening","materials/sky_sunset"],"materials/grass",
    (1.0,[1,0.82,0.62]),grassland,
    {"Level0":{"Towel0":("meshes/rock","materials/rock"),"Umbrella0":("meshes/grass","materials/grass")}},
    ["Wild hunting on the grassland. Three hikers are crossing the meadow by the river. Creep up on them and bite - just touch them. Eat all three before the sun goes down.",
     "The rangers are out on patrol. Eat all four of them, then slip away to the old hunting hut at the far end of the meadow before anyone raises the alarm.",
     "Dusk at the watering hole. Catch the three walkers on the trail, then hunt the two deer grazing by the river. Deer are tough: each takes two bites."],
    [{"name":"Hut%d"%i,"position":[x,0.55,z],"rotation":[0,r,0],"components":[{"class":"MeshFilter","mesh":"meshes/hut"},{"class":"MeshRenderer","materials":["materials/hut"]}]}
     for i,(x,z,r) in enumerate([(-40,30,20),(40,45,-30)])])

def harbour(kind,i):
    if kind=='Palm': return ("meshes/city_block","materials/city",[1.2,1.0+0.25*(i%4),1.2])
    return ("meshes/rock","materials/rock",None)
mode2=make("materials/sky_night",["materials/sky_night","materials/sky_night"],"materials/rock",
    (0.55,[0.62,0.7,1.0]),harbour,
    {"Level0":{"Towel0":("meshes/boat","materials/boat"),"Umbrella0":("meshes/rock","materials/rock")}},
    ["Stealth at the harbour. Three dock workers are walking the quay in the dark. Stay out of the light, swim up and bite. Eat all three before the night shift ends.",
     "The night watch is on patrol. Eat all four guards, then slip away to the old boathouse at the end of the quay before the alarm goes off.",
     "Midnight at the harbour basin. Catch the three walkers on the quay, then hunt the two deer that wandered down to the water. Deer are tough: each takes two bites."],
    [{"name":"Boat%d"%i,"position":[x,0.05,z],"rotation":[0,r,0],"components":[{"class":"MeshFilter","mesh":"meshes/boat"},{"class":"MeshRenderer","materials":["materials/boat"]}]}
     for i,(x,z,r) in enumerate([(-25,-60,90),(20,-75,30),(45,-55,160)])])
for name,d in (("Mode1Gameplay",mode1),("Mode2Gameplay",mode2)):
    with open(out+"/"+name+".json","w") as f:
        json.dump(d,f,indent=1); f.write("\n")
