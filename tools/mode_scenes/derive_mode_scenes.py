#!/usr/bin/env python3
"""Derives the gameplay scenes of modes 1 and 2 from the mode-0 scene.

The three objective-flow modes share one level machinery and one set of objectives; modes
1 and 2 differ from mode 0 in their look (sky, ground, props, light), their mission
statements and their layouts: each level of mode 1 is mode 0's seen in a mirror (east and
west swapped; the first level excepted), each level of mode 2 is moved along the shore, both with the level's
people, routes, fighters, coins, props, finish volumes and the crocodile's start. Where
the move would put something on one of the mode's solid props or off the ground, the next
layout of a short list is taken. Run it again after changing Mode0Gameplay.json:

    python3 tools/mode_scenes/derive_mode_scenes.py content/scenes

It reads Mode0Gameplay.json in that folder and writes Mode1Gameplay.json and
Mode2Gameplay.json next to it. In all three it lays a navigation obstacle under NavGround
for every solid prop (so the baked walkable ground goes round them) and names each
scene's own baked mesh; bake the meshes again afterwards:

    build/release/tools/navbake content/scenes/Mode0Gameplay.json \
        content/scenes/Mode1Gameplay.json content/scenes/Mode2Gameplay.json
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

# Objects of the environment that are ground, water, edges or moving, not props.
NOT_PROPS=("Ground","Lagoon","BeachZone","Bounds","NavGround","Sun")

def solid_box(x):
    """The box a prop's solid collider fills, in the prop's own units, or None."""
    for c in x.get('components',[]):
        if c.get('isTrigger'): continue
        if c['class']=='BoxCollider':
            return c.get('center',[0,0,0]),c.get('size',[1,1,1])
        if c['class']=='CapsuleCollider':
            r,h=c.get('radius',0.5),c.get('height',2)
            return c.get('center',[0,0,0]),[2*r,h,2*r]

def lay_nav_obstacles(d,baked):
    """Every solid prop of the environment gets a keep-out box on the
    navigation ground, placed as the prop is; the scene's mesh is baked as `baked`."""
    nav=find(d['objects'],'NavGround')
    comp(nav,'NavMeshSurface')['bakedData']=baked
    # A level's own props are left out: the one mesh serves every level, and what stands
    # in one level is open ground in the others.
    props=[x for x in find(d['objects'],'Environment')['children']
           if x['name'] not in NOT_PROPS and not x['name'].startswith('Boat')]
    keepouts=[]
    for x in props:
        box=solid_box(x)
        if not box: continue
        o={"name":"Keepout_"+x['name'],"position":x.get('position',[0,0,0])}
        for k in ('rotation','scale'):
            if k in x: o[k]=x[k]
        o["components"]=[{"class":"NavMeshObstacle","center":box[0],"size":box[1]}]
        keepouts.append(o)
    nav['children']=keepouts

# The walkable ground reaches this far east and west; what a level holds stays inside.
SHORE_HALF_WIDTH=88
# How close to a solid prop a person, fighter, coin, finish volume or start may lie.
PROP_CLEARANCE=2.0

def mirror_tree(objs):
    """East and west swapped: x and the turns about the up axis change sign, all the way
    down (a child's place is mirrored in its parent's mirrored frame)."""
    for x in objs:
        if 'position' in x: x['position'][0]=-x['position'][0]
        if 'rotation' in x: x['rotation'][1]=-x['rotation'][1]; x['rotation'][2]=-x['rotation'][2]
        for c in x.get('components',[]):
            if c['class'].endswith('Collider') and 'center' in c: c['center'][0]=-c['center'][0]
        mirror_tree(x.get('children',[]))

def shift_tree(objs,dx):
    """Moved dx along the shore: the objects placed in the level's own frame move, their
    children go with them."""
    for x in objs:
        if 'position' in x: x['position'][0]+=dx
        elif 'rotation' not in x and 'scale' not in x: shift_tree(x.get('children',[]),dx)
        else: raise ValueError(x['name']+" is turned or scaled but has no place")

# Animals that fight back want room round them: a fight pressed against a wall is lost.
FIGHTERS=("BigCat","Boar")
FIGHT_CLEARANCE=7.0

def placed_points(objs,origin=(0,0)):
    """Where the level's objects stand, in world units (levels are never turned), with
    the room each wants clear of props."""
    for x in objs:
        p=x.get('position',[0,0,0])
        at=(origin[0]+p[0],origin[1]+p[2])
        room=FIGHT_CLEARANCE if x.get('template') in FIGHTERS else PROP_CLEARANCE
        if 'position' in x: yield x['name'],at,room
        if 'rotation' not in x: yield from placed_points(x.get('children',[]),at)

def prop_footprints(d):
    """The solid props of the environment, as circles on the ground."""
    out=[]
    for x in find(d['objects'],'Environment')['children']:
        if x['name'] in NOT_PROPS or x['name'].startswith('Boat'): continue
        box=solid_box(x)
        if not box: continue
        sc=x.get('scale',[1,1,1]); p=x['position']
        r=0.5*max(abs(box[1][0]*sc[0]),abs(box[1][2]*sc[2]))*1.42
        out.append((x['name'],p[0]+box[0][0]*sc[0],p[2]+box[0][2]*sc[2],r))
    return out

def layout_fits(points,props):
    for name,(px,pz),room in points:
        if abs(px)>SHORE_HALF_WIDTH: return False
        for prop,cx,cz,r in props:
            if (px-cx)**2+(pz-cz)**2<(r+room)**2: return False
    return True

def moved_enough(before,after):
    """A layout of its own: most of what the level holds stands where nothing stood
    before (a mirror leaves a level laid out evenly about the middle of the shore much
    as it was)."""
    a=[p for _,p,_ in placed_points(before)]; b=[q for _,q,_ in placed_points(after)]
    moved=sum(1 for q in b if all((p[0]-q[0])**2+(p[1]-q[1])**2>3*3 for p in a))
    return moved*3>=len(b)*2

def relayout(d,layouts,keep=()):
    """Gives every level but those in `keep` the first of `layouts` (functions changing a
    copy of the level and its start) that keeps it on the ground and off the props."""
    levels=find(d['objects'],'Levels')['children']
    spawns=find(d['objects'],'SpawnPoints')['children']
    props=prop_footprints(d)
    chosen=[]
    for i,L in enumerate(levels):
        if i in keep:
            chosen.append("as mode 0")
            continue
        for name,change in layouts:
            trial=copy.deepcopy([L,spawns[i]])
            change(trial)
            if layout_fits(list(placed_points(trial)),props) and moved_enough([L,spawns[i]],trial):
                levels[i],spawns[i]=trial
                chosen.append(name)
                break
        else:
            chosen.append("as mode 0")
    return chosen

def toward_centre(dx):
    """A move along the shore by dx metres towards the middle of the beach."""
    def change(trial):
        cx=sum(p[0] for _,p,_ in placed_points(trial))/max(1,len(list(placed_points(trial))))
        shift_tree(trial,dx if cx<=0 else -dx)
    return change

MODE1_LAYOUTS=([("mirrored",mirror_tree)]+
               [("mirrored, moved %d m towards the middle"%m,lambda t,m=m:(mirror_tree(t),toward_centre(m)(t))) for m in (6,12,18,24,30)]+
               [("mirrored, moved %d m outwards"%m,lambda t,m=m:(mirror_tree(t),toward_centre(-m)(t))) for m in (6,12,18)])
MODE2_LAYOUTS=([("moved %d m towards the middle"%m,toward_centre(m)) for m in (24,16,32,10,40,20,28,48,36,4)]+
               [("moved %d m outwards"%m,toward_centre(-m)) for m in (8,16,24,32)]+
               [("mirrored",mirror_tree)]+
               [("mirrored, moved %d m towards the middle"%m,lambda t,m=m:(mirror_tree(t),toward_centre(m)(t))) for m in (20,10,30,40)]+
               [("mirrored, moved %d m outwards"%m,lambda t,m=m:(mirror_tree(t),toward_centre(-m)(t))) for m in (10,20)])

def make(sky, skies, ground_mat, sun, props, level_props, missions, extra_env, people, places):
    d=copy.deepcopy(base)
    env=find(d['objects'],'Environment')
    comp(env,'SceneRenderSettings')['skybox']=sky
    s=comp(find(d['objects'],'Sun'),'Light'); s['intensity'],s['color']=sun
    comp(find(d['objects'],'Sand'),'MeshRenderer')['materials']=[ground_mat]
    # The ripples of the water dip below the ground's top: grass or stone showing through
    # them looks like litter on the water (sand reads as shallows), so the water lies higher.
    find(find(d['objects'],'Lagoon')['children'],'Surface')['position'][1]=0.2
    # the palms and rocks of the beach become this environment's props (visual only)
    for x in env['children']:
        n=x['name']
        if n.startswith('Palm') or n.startswith('Rock'):
            i=int(n[4:])
            m,mat,scale,collider=props(n[:4],i)
            comp(x,'MeshFilter')['mesh']=m
            comp(x,'MeshRenderer')['materials']=[mat]
            if scale: x['scale']=scale
            # the prop's own collider replaces the palm's or rock's; grass has none
            x['components']=[c for c in x['components'] if not c['class'].endswith('Collider')]
            if collider: x['components'].append(collider)
    env['children']+=extra_env
    for lvl,repl in level_props.items():
        L=find(d['objects'],lvl)
        for x in L['children']:
            if x['name'] in repl:
                m,mat,collider=repl[x['name']]
                comp(x,'MeshFilter')['mesh']=m
                comp(x,'MeshRenderer')['materials']=[mat]
                x['components']=[c for c in x['components'] if not c['class'].endswith('Collider')]
                if collider: x['components'].append(collider)
    oh=comp(find(d['objects'],'LevelController'),'ObjectiveHandler')
    oh['otherskybox']=skies
    assert len(missions)==len(oh['AllObjectives']), "one mission statement per level"
    for i,(lvl,text) in enumerate(zip(oh['AllObjectives'],missions)):
        lvl['MissionStatement']=text
        # the objective words name this mode's people and places
        for ob in lvl['All']:
            w=ob.get('wording')
            if not w: continue
            for a,b in places: w=w.replace(a,b)
            if i in people: w=w.replace(people[i][0],people[i][1])
            ob['wording']=w
    return d

HUT_BOX={"class":"BoxCollider","center":[0,1.5,0],"size":[3.4,3.0,3.4]}
ROCK_BOX={"class":"BoxCollider","center":[0,0.4,0],"size":[1.5,0.9,1.3]}
# the pavement and buildings of a city block, in the block's own units
BLOCK_BOX={"class":"BoxCollider","center":[0,5,0],"size":[18,10,18]}

def grassland(kind,i):
    if kind=='Palm':
        return ("meshes/grass","materials/grass",[1.6,1.2,1.6],None) if i%3 else ("meshes/hut","materials/hut",None,HUT_BOX)
    return ("meshes/rock","materials/rock",[2.2,1.6,2.2],ROCK_BOX)
mode1=make("materials/sky_evening",["materials/sky_evening","materials/sky_sunset"],"materials/grass",
    (1.0,[1,0.82,0.62]),grassland,
    {"Level0":{"Towel0":("meshes/rock","materials/rock",ROCK_BOX),"Umbrella0":("meshes/grass","materials/grass",None)}},
    ["Wild hunting on the grassland. Three farmers are crossing the meadow by the river. Creep up on them and bite - just touch them, no button needed. Eat all three before the sun goes down.",
     "The rangers are out on patrol, and they run off when you come close. Eat all four of them - the speed power-up helps you catch a runner - then slip away to the old hunting hut at the far end of the meadow before anyone raises the alarm.",
     "Dusk at the watering hole. Catch the three walkers on the trail, then hunt the two deer grazing by the river. Deer are tough: each takes two bites.",
     "Two walkers cross the meadow - eat them first. Then a big cat comes down from the long grass, and it bites back! Tap POWER for a stronger bite when it charges, and keep biting until it gives up. Then eat it.",
     "Three shepherds first. Then a wild boar and a big cat wait for you up the meadow, ready to fight. Beat them both and eat them.",
     "Two anglers are walking up the riverbank towards you - eat them both. Then a wild boar waits in the grass. It hits harder than the big cat, so tap POWER for a stronger bite when it charges, and keep biting until it falls. Then eat it.",
     "Three jobs tonight. First eat the four joggers on the meadow path - they sprint off when they see you, so cut them off or use the speed power-up. Then two deer come down to graze - it takes two bites to bring a deer down. Last, run to the hunting hut and touch the flag.",
     "Eat the two hikers on the trail, then face two old big cats that guard the hills, one behind the other. They hit hard: tap POWER for a stronger bite when the first cat charges, and hit the second with SMASH, the smashing charge, just before it reaches you.",
     "Eat the three bathers on their way to the river - they run when they spot you, so charge them - then swim out to the flag on the river island. The clock is tight and you swim at half your running speed: tap the speed power-up just before you dive in.",
     "Eat the three rangers first - they run when they see you coming, so charge them. Then a boar and a big cat come out, one after the other: save the stronger bite for the boar and beat them both. Last, run to the flag at the far end of the meadow.",
     "Three tourists wander the meadow and flee as soon as they spot you - run them down. Then a big cat waits by the river: beat it and eat it. Last, swim out to the flag on the river island. The speed power-up makes you swim twice as fast.",
     "Eat the four trekkers. Then two big cats hunt together - too many to fight at once. Tap HIDE to go invisible before they see you: they lose you, and you can bite one down for free. Then take on the other.",
     "A boar guards the top of the meadow and charges as soon as you start - a stronger bite wins this one. Then four campers walk up from the river: eat them all. Last, run to the flag down by the water.",
     "Five herders first. Then a big cat and a boar come at you together: go invisible and bite the boar down while they cannot see you, then finish the cat with a stronger bite. Last, reach the flag by the river.",
     "The last hunt of the grassland. Eat the five farmers, then the two deer in the long grass. A big cat and then a boar stand between you and the river - use your power-ups, one for each fight. Then swim to the flag on the river island before the sun sets."],
    [{"name":"Hut%d"%i,"position":[x,0.55,z],"rotation":[0,r,0],"components":[{"class":"MeshFilter","mesh":"meshes/hut"},{"class":"MeshRenderer","materials":["materials/hut"]},dict(HUT_BOX)]}
     for i,(x,z,r) in enumerate([(-40,30,20),(40,45,-30)])],
    {0:("sunbathers","farmers"),1:("lifeguards","rangers"),4:("picnickers","shepherds"),5:("fishermen","anglers"),
     8:("swimmers","bathers"),9:("lifeguards","rangers"),11:("beach-goers","trekkers"),13:("picnickers","herders"),14:("sunbathers","farmers")},
    [("the hut","the hunting hut"),("the flag on the sandbar","the flag on the river island")])

def harbour(kind,i):
    # small warehouses along the quay: a city block at a fifth of its size, solid
    if kind=='Palm': return ("meshes/city_block","materials/city",[0.25,0.2+0.04*(i%4),0.25],BLOCK_BOX)
    return ("meshes/rock","materials/rock",None,ROCK_BOX)
mode2=make("materials/sky_night",["materials/sky_night","materials/sky_night"],"materials/rock",
    (0.55,[0.62,0.7,1.0]),harbour,
    {"Level0":{"Towel0":("meshes/boat","materials/boat",None),"Umbrella0":("meshes/rock","materials/rock",ROCK_BOX)}},
    ["Stealth at the harbour. Three dock workers are walking the quay in the dark. Swim up and bite - just touch them, no button needed. Eat all three before the night shift ends.",
     "The night watch is on patrol, and the guards run off when you come close. Eat all four of them - the speed power-up helps you catch a runner - then slip away to the old boathouse at the end of the quay before the alarm goes off.",
     "Midnight at the harbour basin. Catch the three walkers on the quay, then hunt the two deer that wandered down to the water. Deer are tough: each takes two bites.",
     "Two walkers stroll along the quay - eat them first. Then a big cat escaped from a ship comes prowling down the docks, and it bites back! Tap POWER for a stronger bite when it charges, and keep biting until it gives up. Then eat it.",
     "Three sailors first. Then a wild boar and a big cat wait for you up the quay, ready to fight. Beat them both and eat them.",
     "Two fishermen are walking along the pier towards you - eat them both. Then a wild boar waits among the warehouses. It hits harder than the big cat, so tap POWER for a stronger bite when it charges, and keep biting until it falls. Then eat it.",
     "Three jobs tonight. First eat the four joggers on the quay - they sprint off when they see you, so cut them off or use the speed power-up. Then two deer come down to the water - it takes two bites to bring a deer down. Last, run to the boathouse and touch the flag.",
     "Eat the two porters on the quay, then face two old big cats that guard the warehouses, one behind the other. They hit hard: tap POWER for a stronger bite when the first cat charges, and hit the second with SMASH, the smashing charge, just before it reaches you.",
     "Eat the three swimmers on their way to the water - they run when they spot you, so charge them - then swim out to the flag on the sandbank in the basin. The clock is tight and you swim at half your running speed: tap the speed power-up just before you dive in.",
     "Eat the three guards first - they run when they see you coming, so charge them. Then a boar and a big cat come out, one after the other: save the stronger bite for the boar and beat them both. Last, run to the flag at the far end of the quay.",
     "Three tourists stroll the quay and flee as soon as they spot you - run them down. Then a big cat waits by the water: beat it and eat it. Last, swim out to the flag on the sandbank. The speed power-up makes you swim twice as fast.",
     "Eat the four deckhands. Then two big cats hunt together - too many to fight at once. Tap HIDE to go invisible before they see you: they lose you, and you can bite one down for free. Then take on the other.",
     "A boar guards the top of the quay and charges as soon as you start - a stronger bite wins this one. Then four crane drivers walk up from the water: eat them all. Last, run to the flag down by the basin.",
     "Five dockers first. Then a big cat and a boar come at you together: go invisible and bite the boar down while they cannot see you, then finish the cat with a stronger bite. Last, reach the flag on the quay.",
     "The last hunt of the harbour. Eat the five dock workers, then the two deer by the warehouses. A big cat and then a boar stand between you and the basin - use your power-ups, one for each fight. Then swim to the flag on the sandbank before the night ends."],
    [{"name":"Boat%d"%i,"position":[x,0.05,z],"rotation":[0,r,0],"components":[{"class":"MeshFilter","mesh":"meshes/boat"},{"class":"MeshRenderer","materials":["materials/boat"]}]}
     for i,(x,z,r) in enumerate([(-25,-60,90),(20,-75,30),(45,-55,160)])],
    {0:("sunbathers","dock workers"),1:("lifeguards","guards"),4:("picnickers","sailors"),7:("hikers","porters"),
     9:("lifeguards","guards"),11:("beach-goers","deckhands"),12:("campers","crane drivers"),13:("picnickers","dockers"),14:("sunbathers","dock workers")},
    [("the hut","the boathouse"),("the flag on the sandbar","the flag on the sandbank")])
lay_nav_obstacles(base,"Mode0Gameplay")

# The first grassland level keeps mode 0's layout: the walk-through of the objective flow
# (tests/fixtures/front_end/objective_flow.txt) steers its farmers into the jaws by the
# clock, turning right towards the bank.
for name,d,layouts,keep in (("Mode1Gameplay",mode1,MODE1_LAYOUTS,(0,)),("Mode2Gameplay",mode2,MODE2_LAYOUTS,())):
    for i,how in enumerate(relayout(d,layouts,keep)): print("%s level %d: %s"%(name,i,how))
    lay_nav_obstacles(d,name)
for name,d in (("Mode0Gameplay",base),("Mode1Gameplay",mode1),("Mode2Gameplay",mode2)):
    with open(out+"/"+name+".json","w") as f:
        json.dump(d,f,indent=1); f.write("\n")
